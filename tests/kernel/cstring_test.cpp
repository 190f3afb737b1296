/*
 * Tests CString: printf-style formatting, copying and comparing, editing, direct buffer access and
 * loading from string resources. The program defines its own small resource table, which the
 * LoadString test reads by id. Formatting goes through a helper that passes the arguments on with
 * their types, so Format can check each one against its conversion; FormatV gets a bare va_list
 * and has to trust the format.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <platform/afx.h>

// The test program's string table: string 0xE000 ("tandro") and string 0xE002 ("Format %d").
namespace {

// Strings are stored as a 16-bit length followed by that many 16-bit characters. An id is found by
// its place in the block, so the zero lengths at the end keep the places of the unused ids.
constexpr unsigned char string_block[] = {
    6, 0, 't', 0, 'a', 0, 'n', 0, 'd', 0, 'r', 0, 'o', 0,  // 0xE000
    0, 0,                                                  // 0xE001: empty
    9, 0, 'F', 0, 'o', 0, 'r', 0, 'm', 0, 'a', 0, 't', 0, ' ', 0, '%', 0, 'd', 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// Sixteen consecutive ids share a block, and blocks count from one: 0xE000 / 16 + 1 is 3585, which
// covers 0xE000 to 0xE00F.
constexpr platform::resources::LinkedResource resources[] = {
    {nullptr, 6, nullptr, 0xE000 / 16 + 1, 0, string_block, sizeof string_block},
};

} // namespace

// A const object at namespace scope is normally private to its file; extern "C" gives it external
// linkage under a plain name. The count must match the entries in the array above.
extern "C" const platform::resources::LinkedTable tandro_linked_resources{resources, 1};

namespace {

template <class... Args>
std::string formatted(const char* format, const Args&... args) {
    CString s;
    s.Format(format, args...);
    // The text is copied into the returned std::string before the local CString is destroyed.
    return static_cast<LPCTSTR>(s);
}

} // namespace

TEST(CStringFormat, ReadsEachArgumentAtTheWidthItWasPassed) {
    const std::int64_t big = 0x123456789LL;
    const std::uint64_t huge = 0xFFFFFFFFFFFFFFFFull;
    const DWORD all_ones = 0xFFFFFFFFu;
    int local = 0;
    const CString name("worker");
    EXPECT_EQ(formatted("%d", all_ones), "-1");
    EXPECT_EQ(formatted("%u", all_ones), "4294967295");
    EXPECT_EQ(formatted("%x", 0xABCu), "abc");
    EXPECT_EQ(formatted("Thread ID: %x", DWORD{0x1f2e}), "Thread ID: 1f2e");
    EXPECT_EQ(formatted("%08X", 0xBEEFu), "0000BEEF");
    // The same conversion takes a 64-bit value here and a 32-bit LONG further down; the argument's
    // own type decides how much is read.
    EXPECT_EQ(formatted("%ld", big), "4886718345");
    EXPECT_EQ(formatted("%lld|%llu", -big, huge), "-4886718345|18446744073709551615");
    EXPECT_EQ(formatted("%I64d", big), "4886718345");
    EXPECT_EQ(formatted("%ld", LONG{-5}), "-5");
    EXPECT_EQ(formatted("%lu", DWORD{0xFFFFFFFFu}), "4294967295");
    EXPECT_EQ(formatted("%d", big), "591751049");  // the low 32 bits, as a 32-bit int reads
    // Only the low 16 bits count: 70000 - 65536 = 4464.
    EXPECT_EQ(formatted("%hd", 70000), "4464");
    EXPECT_EQ(formatted("%s and %s", name, "text"), "worker and text");
    // The first conversion pads on the right to 8 characters. The second cuts the name to 2 and
    // pads on the left to 5.
    EXPECT_EQ(formatted("[%-8s|%5.2s]", name, name), "[worker  |   wo]");
    EXPECT_EQ(formatted("%c%c", 'o', 'k'), "ok");
    EXPECT_EQ(formatted("%5.1f%%", 99.44), " 99.4%");
    EXPECT_EQ(formatted("%*d", 4, 7), "   7");
    EXPECT_EQ(formatted("%s", static_cast<const char*>(nullptr)), "(null)");
    char expected_pointer[32];
    // Pointers appear as 16 upper-case hexadecimal digits without a prefix.
    std::snprintf(expected_pointer, sizeof expected_pointer, "%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&local)));
    EXPECT_EQ(formatted("%p", &local), expected_pointer);
}

TEST(CStringFormat, MismatchesAndMissingArgumentsNeverReadGarbage) {
    // A number is never followed as if it were a string's address.
    EXPECT_EQ(formatted("%s", 42), "(invalid)");
    EXPECT_EQ(formatted("%d", "text"), "(invalid)");
    // The single argument goes to %d; %s finds none left and adds nothing.
    EXPECT_EQ(formatted("a%db%sc", 1), "a1bc");
    // %n neither prints nor uses up an argument, so the 3 is still there for %d.
    EXPECT_EQ(formatted("%n%d", 3), "3");
    EXPECT_EQ(formatted("trailing %"), "trailing ");
    EXPECT_EQ(formatted("plain", 1, 2), "plain");
}

TEST(CStringFormat, FormatVFollowsTheCRules) {
    auto v = [](const char* format, ...) {
        va_list args;
        va_start(args, format);
        CString s;
        s.FormatV(format, args);
        va_end(args);
        return std::string(static_cast<LPCTSTR>(s));
    };
    // The value needs more than 32 bits, so it shows that %ld reads a full long from the list.
    EXPECT_EQ(v("%d-%s-%ld", 5, "x", 1L << 40), "5-x-1099511627776");
}

TEST(CString, CopiesConcatenatesAndCompares) {
    CString a("abc");
    CString b = a;
    b += "def";
    // Appending to the copy must leave the string it was copied from unchanged.
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, CString("abcdef"));
    EXPECT_EQ(a + '!' + "?" + b, "abc!?abcdef");
    EXPECT_EQ("x" + a, "xabc");
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_EQ(a.Compare("abd"), -1);
    EXPECT_EQ(a.CompareNoCase("ABC"), 0);
    EXPECT_EQ(b.GetLength(), 6);
    EXPECT_FALSE(b.IsEmpty());
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
    EXPECT_STREQ(static_cast<LPCTSTR>(CString('-', 3)), "---");
}

TEST(CString, EditsClampToTheString) {
    CString s("Hello, world");
    EXPECT_EQ(s.Left(5), "Hello");
    EXPECT_EQ(s.Right(5), "world");
    EXPECT_EQ(s.Mid(7, 100), "world");
    // A negative start counts as 0 and the count stays at 2.
    EXPECT_EQ(s.Mid(-3, 2), "He");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Find('o'), 4);
    // The search starts at index 5, past the o at 4, and finds the one in "world".
    EXPECT_EQ(s.Find("o", 5), 8);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.ReverseFind('o'), 8);
    EXPECT_EQ(s.GetAt(100), '\0');
    // Returns the number of replacements. Each adds a character, so the text grows from 12 to 14.
    EXPECT_EQ(s.Replace("o", "00"), 2);
    EXPECT_EQ(s, "Hell00, w00rld");
    s.MakeUpper();
    EXPECT_EQ(s, "HELL00, W00RLD");
    CString padded("  x  ");
    padded.TrimLeft();
    padded.TrimRight();
    EXPECT_EQ(padded, "x");
}

TEST(CString, BufferRoundTrip) {
    CString s;
    char* buffer = s.GetBuffer(16);
    // GetBuffer(16) leaves room for 16 characters and the terminator, hence the 17. ReleaseBuffer
    // then takes the length from the terminator, which gives 7.
    std::snprintf(buffer, 17, "%s", "written");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "written");
    EXPECT_EQ(s.GetLength(), 7);
}

TEST(CString, LoadsStringResources) {
    CString s("kept");
    EXPECT_FALSE(s.LoadString(12345));
    EXPECT_FALSE(s.LoadString(0xE001));  // empty counts as missing
    // A failed load keeps the old text.
    EXPECT_EQ(s, "kept");
    EXPECT_TRUE(s.LoadString(0xE000));
    EXPECT_EQ(s, "tandro");
    // The id travels in place of a string pointer, and the constructor must load the resource
    // instead of reading from that address.
    EXPECT_EQ(CString(MAKEINTRESOURCE(0xE000)), "tandro");
    CString f;
    f.Format(0xE002u, 42);
    EXPECT_EQ(f, "Format 42");
}
