// Scripts that once crashed, hung or ran out of memory, and the limits that keep such input
// finite: each fails with "file:line: message" and writes no output.
#include "resources/image_files.h"
#include "resources/rc_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace rc_test;

namespace {

// One row of the table behind the parameterised test. The name doubles as the GoogleTest case
// name, so it must be unique and hold only letters, digits or underscores. Rows are filled by
// position, so the order of the fields matters, and a row without extra files leaves the last one
// empty.
struct Hostile {
    std::string name;
    std::string script;
    std::string at;       // "file:line" of the error
    std::string message;  // part of what the compiler says
    std::vector<std::pair<std::string, std::string>> files = {};  // beside the script
};

// GoogleTest finds this by argument lookup when it prints a parameter; printing the name alone
// keeps scripts of several hundred kilobytes out of the test output.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// M<n> stands for 2^n copies of M0: a few lines that double at every level.
std::string doubling_macros(const std::string& first, int levels) {
    // An empty `first` is valid: M0 then expands to nothing, but the number of expansions still
    // doubles, so a limit that counted only the resulting values would not stop it.
    std::string s = "#define M0 " + first + "\n";
    for (int i = 1; i <= levels; ++i) {
        // With 2 levels, M2 becomes M1 M1 and then M0 M0 M0 M0. At 40 levels that is 2^40 copies,
        // about 10^12, from some forty short lines.
        s += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + " M" + std::to_string(i - 1) + "\n";
    }
    // The closing 0 completes the list, because each copy of M0 that yields a value ends in a
    // comma. The definitions take levels + 1 lines, so this statement stands on line levels + 2.
    return s + "1 RCDATA { M" + std::to_string(levels) + " 0 }\n";
}

std::vector<Hostile> hostile_scripts() {
    const std::string line_42 = "script.rc:42";
    return {
        {"MacrosDoubling", doubling_macros("1,", 40), line_42, "script too large: more than 2097152 tokens"},
        {"MacrosDoublingToNothing", doubling_macros("", 40), line_42, "script too large"},
        {"MacrosDoublingLongStrings", doubling_macros("\"" + std::string(4000, 'x') + "\",", 40), line_42,
         "MiB of text"},
        {"IncludesWithoutEnd", repeat("#include \"empty.rc\"\n", 1100), "script.rc:1024",
         "more than 1024 files included", {{"empty.rc", "\n"}}},
        {"EndifClosingTheIncludersIf", "#if 1\n#include \"closer.rc\"\n#endif\n", "closer.rc:2",
         "#endif without #if", {{"closer.rc", "\n#endif\n"}}},
        {"ConditionalsNested", "1 RCDATA { " + repeat("1 ? ", 100000) + "1" + repeat(" : 1", 100000) + " }\n",
         "script.rc:1", "nested too deeply"},
        {"UnaryOperatorsNested", "1 RCDATA { " + std::string(100000, '-') + "1 }\n", "script.rc:1",
         "nested too deeply"},
        {"ConditionalsNestedInIf", "\n#if " + repeat("1?", 100000) + "1" + repeat(":1", 100000) + "\n#endif\n",
         "script.rc:2", "nested too deeply"},
        {"QuoteEndingInBackslashAtTheEnd", "#include \"a\\", "script.rc:1", "#include expects"},
        {"OverlongUtf8", "#pragma code_page(65001)\nSTRINGTABLE { 1 \"\xC0\x80\" }\n", "script.rc:2",
         "malformed UTF-8"},
        {"Utf8Surrogate", "#pragma code_page(65001)\nSTRINGTABLE { 1 \"\xED\xA0\x80\" }\n", "script.rc:2",
         "malformed UTF-8"},
        {"Utf8BeyondUnicode", "#pragma code_page(65001)\nSTRINGTABLE { 1 \"\xF4\x90\x80\x80\" }\n", "script.rc:2",
         "malformed UTF-8"},
        {"FileNameWithZeroByte", "1 RCDATA \"data.bin\\0.txt\"\n", "script.rc:1", "cannot find file",
         {{"data.bin", "x"}}},
        {"DeviceThatNeverEnds", "1 RCDATA \"/dev/zero\"\n", "script.rc:1", "cannot find file '/dev/zero'"},
        {"VersionStatementWithoutNumbers", "1 VERSIONINFO FILEVERSION FILEFLAGS 1\nBEGIN\nEND\n", "script.rc:1",
         "expected a version number"},
        {"NotInVersionValue", "1 VERSIONINFO\nBEGIN\n VALUE \"x\", NOT 1\nEND\n", "script.rc:3",
         "NOT is only allowed in a style"},
    };
}

class HostileScript : public ::testing::TestWithParam<Hostile> {};

} // namespace

TEST_P(HostileScript, FailsWithFileAndLine) {
    const Hostile& c = GetParam();
    Workspace w;
    // The companion files must exist before the compiler runs, since the script names them
    // relative to the workspace.
    for (const auto& [name, contents] : c.files) w.write(name, contents);
    const Result r = w.compile(c.script);
    // Exactly 1 is required, not just any failure: a crash or a kill gives another value and so
    // does not pass as a proper refusal.
    EXPECT_EQ(r.exit_code, 1);
    // Searching backwards from position 0 can match only at the start, so the first thing printed
    // must be the position; the message may follow anywhere.
    EXPECT_EQ(r.errors.rfind(c.at + ": ", 0), 0u) << r.errors;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(w.dir() / "out.res"));
}

// The prefix makes this suite All/HostileScript, which keeps it apart from the plain TEST cases
// below that share the name but not the fixture.
INSTANTIATE_TEST_SUITE_P(All, HostileScript, ::testing::ValuesIn(hostile_scripts()),
                         [](const ::testing::TestParamInfo<Hostile>& p) { return p.param.name; });

// Guards the other side of the token limit: 2^16 copies of "7," are many, yet must still compile.
TEST(HostileScript, LargeButFiniteExpansionCompiles) {
    Workspace w;
    const Result r = w.compile(doubling_macros("7,", 16));
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const Compiled& data = r.get(ordinal(10), ordinal(1));
    // 65536 sevens and the closing zero, two bytes each, make 131074 bytes. Checking both ends
    // shows that the list was neither cut nor shifted.
    ASSERT_EQ(data.data.size(), 2u * ((1u << 16) + 1));
    EXPECT_EQ(u16(data.data, 0), 7u);
    EXPECT_EQ(u16(data.data, data.data.size() - 2), 0u);
}

// Operands are up to 32 bits unsigned; their product does not fit in 64 signed bits.
TEST(HostileScript, ArithmeticWrapsTo32Bits) {
    Workspace w;
    // The first product is 0xFFFFFFFE00000001, whose low 32 bits are 1. The second is 2^32, which
    // wraps to 0 before 2 is added. The sum wraps to 0xFFFFFFFE, and RCDATA keeps its low 16 bits,
    // 0xFFFE.
    const Result r = w.compile("1 RCDATA { 0xFFFFFFFF * 0xFFFFFFFF, 0x10000 * 0x10000 + 2, 0xFFFFFFFF + 0xFFFFFFFF }\n");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const Compiled& data = r.get(ordinal(10), ordinal(1));
    ASSERT_EQ(data.data.size(), 6u);
    EXPECT_EQ(u16(data.data, 0), 1u);
    EXPECT_EQ(u16(data.data, 2), 2u);
    EXPECT_EQ(u16(data.data, 4), 0xFFFEu);
}

// An icon file may hold 65535 images; each becomes a resource with the next id, and ids end at
// 65535. Many images must not cost time squared either.
TEST(HostileScript, IconImagesBeyondTheLastIdAreRefused) {
    Workspace w;
    const std::vector<std::uint8_t> one = icon_file({{1, 32, 0x00FF0000}});
    // A 6-byte header and one 16-byte entry precede the image in `one`, so the image starts at
    // byte 22 and runs to the end.
    const std::size_t image_at = 6 + 16, image_size = one.size() - image_at, count = 0xFFFF;
    std::vector<std::uint8_t> many = {0, 0, 1, 0, 0xFF, 0xFF};
    for (std::size_t i = 0; i < count; ++i) {
        // The first 8 bytes of an entry describe the image and can be reused; the size and offset
        // that follow are written anew, little-endian. Image i starts after all 65535 entries, at
        // 1048566 + i * image_size, so no two images overlap.
        many.insert(many.end(), one.begin() + 6, one.begin() + 14);
        for (std::size_t v : {image_size, 6 + 16 * count + i * image_size}) {
            for (int b = 0; b < 4; ++b) many.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
        }
    }
    for (std::size_t i = 0; i < count; ++i) many.insert(many.end(), one.begin() + static_cast<std::ptrdiff_t>(image_at), one.end());
    w.write("many.ico", many);
    w.write("one.ico", one);
    const Result r = w.compile("1 ICON \"many.ico\"\n2 ICON \"one.ico\"\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.errors.rfind("script.rc:2: more than 65535 icon images", 0), 0u) << r.errors;
}

// A small file whose entries all name the same bytes would be copied once per entry.
TEST(HostileScript, IconImagesSharingBytesAreRefused) {
    Workspace w;
    const std::vector<std::uint8_t> one = icon_file({{1, 32, 0x00FF0000}});
    // Four entries put the image at 6 + 64 = 70, which fits the one byte used for the offset
    // below.
    const std::uint8_t entries = 4, image_at = 6 + 16 * entries;
    std::vector<std::uint8_t> shared = {0, 0, 1, 0, entries, 0};
    for (int i = 0; i < entries; ++i) {
        // Twelve bytes, unlike the eight above, so the original image size is kept too; only the
        // offset is replaced, with the same one for every entry.
        shared.insert(shared.end(), one.begin() + 6, one.begin() + 18);
        shared.insert(shared.end(), {image_at, 0, 0, 0});
    }
    shared.insert(shared.end(), one.begin() + 22, one.end());
    w.write("shared.ico", shared);
    const Result r = w.compile("1 ICON \"shared.ico\"\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.errors.rfind("script.rc:1: not an icon (.ico) file: images overlap", 0), 0u) << r.errors;
}

// A resource keeps no pixel offset, so the rows of a file that leaves a gap before them must
// move up to follow the colour table.
TEST(HostileScript, BitmapRowsAfterAGapFollowTheColourTable) {
    Workspace w;
    std::vector<std::uint8_t> file = bmp_file(2, 1, 8, {0x00FF0000, 0x000000FF});
    const std::size_t rows_at = u32(file, 10), gap = 6;
    // The rows are copied out first because inserting the gap moves them and invalidates iterators
    // into the file.
    const std::vector<std::uint8_t> rows(file.begin() + static_cast<std::ptrdiff_t>(rows_at), file.end());
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(rows_at), gap, 0xEE);
    // The offset field has to grow with the gap, or the file would claim that its rows begin with
    // the 0xEE filler.
    for (int b = 0; b < 4; ++b) file[10 + b] = static_cast<std::uint8_t>((rows_at + gap) >> (8 * b));
    w.write("gap.bmp", file);
    const Result r = w.compile("1 BITMAP \"gap.bmp\"\n");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const Compiled& bitmap = r.get(ordinal(2), ordinal(1));
    // The resource drops the 14-byte file header and the 6 gap bytes, leaving the info header,
    // colour table and rows. The size shows that the gap is gone, and the comparison from the end
    // shows that the rows survived.
    ASSERT_EQ(bitmap.data.size(), rows_at - 14 + rows.size());
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), bitmap.data.end() - static_cast<std::ptrdiff_t>(rows.size())));
}
