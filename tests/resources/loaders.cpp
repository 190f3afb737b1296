// The run-time side: the table a program links, and the calls that find, load and decode
// its resources.
#include "resources/image_files.h"
#include "resources/rc_tool.h"

#include "data/linked_ids.h"
#include "gdi/bitmap.h"
#include "gdi/icon/icon_object.h"
#include "gdi/lock.h"
#include "user/resource/resource_store.h"

#include <platform/win32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <thread>
#include <vector>

using namespace rc_test;
using platform::user::resources::Key;
using platform::user::resources::store;

namespace {

HINSTANCE program() { return GetModuleHandleA(nullptr); }

// A key has either a number and an empty name, or 0 and a name. The name is narrowed character by
// character, which keeps ASCII names intact but no others.
Key key(const Id& id) { return id.is_name() ? Key{0, std::string(id.name.begin(), id.name.end())} : Key{id.ordinal, {}}; }

// Resources live as long as the process, so a test run again finds its own from the first run:
// the same bytes under the same key are as good as added.
bool add_or_have(const Key& type, const Key& name, WORD language, std::span<const std::uint8_t> bytes) {
    // A refused add counts as success only if the stored bytes agree in length and content, so two
    // tests that use one key for different data fail here and don't read each other's resource.
    if (store().add(type, name, language, bytes)) return true;
    const auto found = store().find(type, name, language);
    return found.entry && std::ranges::equal(found.entry->data, bytes);
}

// Compiles a script and adds what it holds to the program's resources. Each test uses ids of
// its own.
void install(Workspace& w, const std::string& script, const std::string& arguments = "") {
    // ASSERT returns from this helper only, not from the test that called it, so the caller goes
    // on without its resources.
    const Result r = w.compile(script, arguments);
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    for (const Compiled& c : r.resources) ASSERT_TRUE(add_or_have(key(c.type), key(c.name), c.language, c.data));
}

// Goes the full way from a resource handle to its bytes: load, lock, then copy as many as the size
// call reports. A handle that can't be loaded gives an empty vector, so tests fail on a comparison
// and not on a null pointer.
std::vector<std::uint8_t> locked_bytes(HRSRC resource) {
    const auto* p = static_cast<const std::uint8_t*>(LockResource(LoadResource(program(), resource)));
    return p ? std::vector<std::uint8_t>(p, p + SizeofResource(program(), resource)) : std::vector<std::uint8_t>{};
}

struct IconLook {
    int width, height;
    // Read from the middle of the image. The test images are one solid colour each, so this pixel
    // tells which one was chosen.
    std::uint32_t centre;  // 0x00RRGGBB
    bool is_icon;
    POINT hot_spot;
};

IconLook look(HANDLE handle) {
    auto icon = platform::gdi::icon_from(static_cast<HICON>(handle));
    // A null or foreign handle gives an empty look, which no expected icon matches.
    if (!icon) return IconLook{0, 0, 0, false, {}};
    // The drawing lock is held while the pixel is read and is released when the function returns.
    auto lock = platform::gdi::lock_drawing();
    return IconLook{icon->width(), icon->height(), icon->colour()->pixel(icon->width() / 2, icon->height() / 2),
                    icon->is_icon(), icon->hot_spot()};
}

std::uint32_t bitmap_pixel(HBITMAP bitmap, int x, int y) {
    auto object = platform::gdi::lookup<platform::gdi::Bitmap>(bitmap);
    auto lock = platform::gdi::lock_drawing();
    // The fallback has a non-zero top byte, so it can't equal any expected 0x00RRGGBB colour.
    return object ? object->surface().pixel(x, y) : 0xDEADBEEF;
}

} // namespace

TEST(LinkedTable, StringsAndDataOfTheCompiledScript) {
    char text[64];
    // The count leaves out the terminator: the text has 27 characters.
    EXPECT_EQ(LoadStringA(program(), IDS_LINKED_GREETING, text, sizeof text), 27);
    EXPECT_STREQ(text, "Hello from the linked table");
    EXPECT_EQ(LoadStringA(nullptr, IDS_LINKED_LAST, text, sizeof text), 17) << "NULL is the program here";

    HRSRC data = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_LINKED_DATA), RT_RCDATA);
    ASSERT_NE(data, nullptr);
    // After the three letters come a word, 0x1234, and a DWORD, 0x56789ABC, both low byte first.
    // The word starts at the odd offset 3, so the data has to be packed without padding.
    EXPECT_EQ(locked_bytes(data), (std::vector<std::uint8_t>{'a', 'b', 'c', 0x34, 0x12, 0xBC, 0x9A, 0x78, 0x56}));
    // Comparing the handles, and not just the bytes, shows that both spellings reach the same
    // entry and that finding it again gives the same handle.
    EXPECT_EQ(FindResourceA(nullptr, "#3100", RT_RCDATA), data) << "\"#n\" is id n";

    HRSRC named = FindResourceA(program(), "idr_linked_named", "Chime");
    ASSERT_NE(named, nullptr) << "names and types ignore case";
    EXPECT_EQ(locked_bytes(named), (std::vector<std::uint8_t>{'c', 'h', 'i', 'm', 'e', ' ', 'b', 'y', 't', 'e', 's', 0, 1, 2}));
}

struct LoadStringCase {
    UINT id;
    int buffer;
    const char* text;
};

class StringLoading : public ::testing::TestWithParam<LoadStringCase> {
protected:
    // Runs once before the first case of the suite. Code page 65001 makes the compiler read C3 A9
    // as one character; otherwise the two bytes would become two characters. String tables are
    // stored in blocks of 16 ids: 5001 and 5002 fall in 4992 to 5007, and 5020 in the next block,
    // so the cases cover more than one block.
    static void SetUpTestSuite() {
        Workspace w;
        install(w, "#pragma code_page(65001)\nSTRINGTABLE\nBEGIN\n 5001 \"caf\xC3\xA9!\"\n 5002 \"plain\"\n 5020 \"other block\"\nEND\n");
    }
};

// The platform's contract: at most buffer - 1 bytes and a terminator, the count returned; 0
// and an empty buffer for a missing or empty string. UTF-8 is never cut inside a character.
TEST_P(StringLoading, CopiesTerminatesAndTruncates) {
    const auto [id, size, expected] = GetParam();
    char buffer[40];
    // The filler makes both the terminator and any byte written too far visible; zeros would hide
    // them.
    std::memset(buffer, 'x', sizeof buffer);
    const int n = LoadStringA(program(), id, buffer, size);
    EXPECT_EQ(n, static_cast<int>(std::strlen(expected))) << id << " into " << size;
    EXPECT_STREQ(buffer, expected);
    // Needs every size in the cases to stay below the 40 bytes of the buffer.
    EXPECT_EQ(buffer[size], 'x') << "nothing written past the buffer";
}

// The accented string is six bytes long. Size 7 holds it whole and size 6 drops the exclamation
// mark; size 5 leaves room for four bytes, which would split the two-byte character, so only three
// are copied. Id 5003 is an empty slot in a block that exists, 5040 lies in a block that doesn't,
// and 70000 doesn't fit in a 16-bit id.
INSTANTIATE_TEST_SUITE_P(All, StringLoading, ::testing::Values(
    LoadStringCase{5001, 32, "caf\xC3\xA9!"}, LoadStringCase{5001, 7, "caf\xC3\xA9!"},
    LoadStringCase{5001, 6, "caf\xC3\xA9"}, LoadStringCase{5001, 5, "caf"}, LoadStringCase{5001, 4, "caf"},
    LoadStringCase{5002, 3, "pl"}, LoadStringCase{5002, 1, ""}, LoadStringCase{5003, 32, ""},
    LoadStringCase{5020, 32, "other block"}, LoadStringCase{5040, 32, ""}, LoadStringCase{70000, 32, ""}));

TEST(LoadStringErrors, BadArgumentsFailCleanly) {
    char buffer[8] = "keep";
    // Cleared first, so that the code read below must come from the call and not from an earlier
    // test.
    SetLastError(0);
    EXPECT_EQ(LoadStringA(program(), 5002, nullptr, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(LoadStringA(program(), 5002, buffer, 0), 0);
    EXPECT_STREQ(buffer, "keep") << "a zero-sized buffer is not touched";
    EXPECT_EQ(LoadStringA(reinterpret_cast<HINSTANCE>(0x1234), 5002, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(FindResource, MissingTypesNamesAndBadHandles) {
    SetLastError(0);
    // The two misses give different errors: here the type itself is unknown, while below RT_RCDATA
    // exists and only the name is missing.
    EXPECT_EQ(FindResourceA(program(), MAKEINTRESOURCEA(1), RT_ANIICON), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(FindResourceA(program(), MAKEINTRESOURCEA(9999), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(0x1234), MAKEINTRESOURCEA(IDR_LINKED_DATA), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // Null, a small number and all ones: a handle must be checked before it is used as an index or
    // pointer, at both ends of the range.
    for (HRSRC bad : {static_cast<HRSRC>(nullptr), reinterpret_cast<HRSRC>(0x1234), reinterpret_cast<HRSRC>(~std::uintptr_t{0})}) {
        EXPECT_EQ(SizeofResource(program(), bad), 0u);
        EXPECT_EQ(LoadResource(program(), bad), nullptr);
    }
    HRSRC data = FindResourceA(program(), MAKEINTRESOURCEA(IDR_LINKED_DATA), RT_RCDATA);
    EXPECT_EQ(LockResource(data), nullptr) << "a resource handle is not its data handle";
    EXPECT_EQ(LockResource(nullptr), nullptr);
    // FreeResource reports success with FALSE, so this is the good result.
    EXPECT_EQ(FreeResource(LoadResource(program(), data)), FALSE);
}

struct LanguageCase {
    std::vector<WORD> present;
    WORD asked;  // 0: FindResourceA
    // An int, so that -1 can stand beside the full range of language ids.
    int chosen;  // the language found, -1 for none
};

class ResourceLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ResourceLanguage, PreferenceOrder) {
    // Gives every case an id of its own. Being static, it also keeps counting when the tests are
    // repeated in one process, so the plain add below never meets an entry left by an earlier
    // round.
    static WORD next_id = 6000;
    const auto& [present, asked, chosen] = GetParam();
    const WORD id = next_id++;
    for (WORD language : present) {
        // The data is the language id itself, low byte first, so the bytes found say which entry
        // was picked.
        const std::uint8_t marker[] = {static_cast<std::uint8_t>(language), static_cast<std::uint8_t>(language >> 8)};
        ASSERT_TRUE(store().add(Key{10, {}}, Key{id, {}}, language, marker));
    }
    HRSRC found = asked ? FindResourceExA(program(), RT_RCDATA, MAKEINTRESOURCEA(id), asked)
                        : FindResourceA(program(), MAKEINTRESOURCEA(id), RT_RCDATA);
    if (chosen < 0) {
        EXPECT_EQ(found, nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
        return;
    }
    const auto bytes = locked_bytes(found);
    ASSERT_EQ(bytes.size(), 2u);
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), chosen);
}

// Without a language asked for, the cases show this order: US English, then neutral, then another
// English, then another language. Within the last two the lower id wins, although it was added
// second: 0x0809 over 0x0C09, and 0x0407 over 0x040C. With a language asked for, the exact id
// comes first and then the primary language alone, so 0x0C07 finds 0x0007. There is no fall back
// to English: asking for 0x0407 with only 0x0409 present fails.
INSTANTIATE_TEST_SUITE_P(All, ResourceLanguage, ::testing::Values(
    LanguageCase{{0x0407, 0x0000, 0x0409}, 0, 0x0409},
    LanguageCase{{0x0407, 0x0000, 0x0809}, 0, 0x0000},
    LanguageCase{{0x0407, 0x0C09, 0x0809}, 0, 0x0809},
    LanguageCase{{0x040C, 0x0407}, 0, 0x0407},
    LanguageCase{{0x0407, 0x0409}, 0x0407, 0x0407},
    LanguageCase{{0x0007, 0x0409}, 0x0C07, 0x0007},
    LanguageCase{{0x0409}, 0x0407, -1}));

TEST(ModuleHandle, OneStableModule) {
    const HMODULE module = GetModuleHandleA(nullptr);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), module);
    // The program is known by its bare name and by a full path: directory, letter case and
    // extension don't count.
    EXPECT_EQ(GetModuleHandleA("resources_tests"), module);
    EXPECT_EQ(GetModuleHandleA("C:\\Program Files\\RESOURCES_TESTS.EXE"), module);
    SetLastError(0);
    EXPECT_EQ(GetModuleHandleA("kernel32.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

struct LookupCase {
    int cx, cy;
    UINT flags;
    int id;
};

class IconLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IconLookup, NearestSizeThenDeepestColour) {
    // 16x16 4 bits (id 1), 32x32 4 bits (2), 32x32 32 bits (3), 48x48 32 bits (4).
    std::vector<std::uint8_t> dir = {0, 0, 1, 0, 4, 0};
    // Size, bit count and image id of each entry.
    const int entries[][3] = {{16, 4, 1}, {32, 4, 2}, {32, 32, 3}, {48, 32, 4}};
    for (const auto& [size, bits, id] : entries) {
        // A group entry in a resource has 14 bytes, not the 16 of a file: the last field is a
        // two-byte image id in place of the four-byte file offset. The stated data size of 0x10
        // stands for no real image, as the lookup reads the directory only.
        dir.insert(dir.end(), {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size), 0, 0, 1, 0,
                               static_cast<std::uint8_t>(bits), 0, 0x10, 0, 0, 0, static_cast<std::uint8_t>(id), 0});
    }
    const auto [cx, cy, flags, id] = GetParam();
    EXPECT_EQ(LookupIconIdFromDirectoryEx(dir.data(), TRUE, cx, cy, flags), id) << cx << "x" << cy;
}

// A size of 0 means the default, 32 here. 24 is equally far from 16 and 32, and 40 from 32 and 48;
// both ties go to the larger image. Between the two images of 32, LR_MONOCHROME takes the 4-bit
// one and the default the 32-bit one.
INSTANTIATE_TEST_SUITE_P(All, IconLookup, ::testing::Values(
    LookupCase{0, 0, LR_DEFAULTCOLOR, 3}, LookupCase{32, 32, LR_DEFAULTCOLOR, 3},
    LookupCase{16, 16, LR_DEFAULTCOLOR, 1}, LookupCase{32, 32, LR_MONOCHROME, 2},
    LookupCase{24, 24, LR_DEFAULTCOLOR, 3}, LookupCase{40, 40, LR_DEFAULTCOLOR, 4},
    LookupCase{200, 200, LR_DEFAULTCOLOR, 4}, LookupCase{1, 1, LR_DEFAULTCOLOR, 1}));

TEST(IconLookupErrors, WrongKindOrNoDirectory) {
    // A cursor entry stores width and height as words, with the height doubled for the mask: 32
    // and 64. The type word 2 in the header is what makes it a cursor directory.
    std::vector<std::uint8_t> cursor_dir = {0, 0, 2, 0, 1, 0, 32, 0, 64, 0, 1, 0, 4, 0, 0x10, 0, 0, 0, 9, 0};
    EXPECT_EQ(LookupIconIdFromDirectory(cursor_dir.data(), TRUE), 0) << "a cursor directory asked for an icon";
    EXPECT_EQ(LookupIconIdFromDirectory(cursor_dir.data(), FALSE), 9);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(nullptr, TRUE, 0, 0, 0), 0);
}

class ImageLoading : public ::testing::Test {
protected:
    // The image files must be written before the script is compiled, as the script names them. The
    // first icon's 32-bit image has no depth in its directory entry. The 8-bit bitmap is 3 pixels
    // wide and the 24-bit one 6 bytes wide, so both have padded rows, and the latter is stored
    // top-down. The same icon file is installed twice, so the shared-handle test has a resource of
    // its own.
    static void SetUpTestSuite() {
        Workspace w;
        w.write("two.ico", icon_file({{16, 4, 0x0000FF}, {32, 32, 0x00FF00, true}}));
        IconSpec arrow{32, 4, 0xABCDEF};
        arrow.hot_x = 3;
        arrow.hot_y = 5;
        w.write("arrow.cur", icon_file({arrow}, true));
        w.write("eight.bmp", bmp_file(3, 2, 8, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x808080}));
        w.write("true.bmp", bmp_file(2, 2, 24, {0x010203, 0x040506, 0x070809, 0x0A0B0C}, true));
        install(w, "7100 ICON \"two.ico\"\n7101 CURSOR \"arrow.cur\"\n7102 BITMAP \"eight.bmp\"\n"
                   "IDB_TRUE BITMAP \"true.bmp\"\n7103 ICON \"two.ico\"\n");
    }
};

TEST_F(ImageLoading, IconsPickTheBestImageAndSizeIt) {
    struct Case {
        int cx, cy;
        UINT flags;
        IconLook expected;
    };
    const Case cases[] = {
        {0, 0, LR_DEFAULTCOLOR, {32, 32, 0x00FF00, true, {16, 16}}},   // nearest 32 x 32, own size
        {16, 16, LR_DEFAULTCOLOR, {16, 16, 0x0000FF, true, {8, 8}}},
        {24, 24, LR_DEFAULTCOLOR, {24, 24, 0x00FF00, true, {12, 12}}},  // the larger one, shrunk
        {0, 0, LR_DEFAULTSIZE, {32, 32, 0x00FF00, true, {16, 16}}},
        {0, 20, LR_DEFAULTCOLOR, {32, 20, 0x00FF00, true, {16, 10}}},   // 0 keeps the image's own width
    };
    // An icon's hot spot is the middle of its final size, so 32 x 20 gives 16, 10 in the expected
    // values.
    for (const Case& c : cases) {
        HANDLE icon = LoadImageA(program(), MAKEINTRESOURCEA(7100), IMAGE_ICON, c.cx, c.cy, c.flags);
        ASSERT_NE(icon, nullptr) << c.cx << "x" << c.cy;
        const IconLook got = look(icon);
        // Compared as one vector, so a failure prints size, colour and hot spot together.
        EXPECT_EQ((std::vector<int>{got.width, got.height, static_cast<int>(got.centre), got.hot_spot.x, got.hot_spot.y}),
                  (std::vector<int>{c.expected.width, c.expected.height, static_cast<int>(c.expected.centre),
                                    c.expected.hot_spot.x, c.expected.hot_spot.y}))
            << c.cx << "x" << c.cy;
        EXPECT_TRUE(got.is_icon);
        EXPECT_TRUE(DestroyIcon(static_cast<HICON>(icon)));
    }
}

TEST_F(ImageLoading, SharedIconsAreOneHandle) {
    HICON first = LoadIconA(program(), MAKEINTRESOURCEA(7103));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadIconA(program(), MAKEINTRESOURCEA(7103)), first);
    EXPECT_EQ(look(first).width, 32);
    HANDLE own = LoadImageA(program(), MAKEINTRESOURCEA(7103), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
    EXPECT_NE(own, first) << "without LR_SHARED the caller gets its own";
    // Only the caller's own copy is destroyed; the shared handle stays, since later loads return
    // it again.
    DestroyIcon(static_cast<HICON>(own));
}

TEST_F(ImageLoading, CursorsKeepTheirHotSpot) {
    HANDLE cursor = LoadImageA(program(), MAKEINTRESOURCEA(7101), IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR);
    ASSERT_NE(cursor, nullptr);
    const IconLook got = look(cursor);
    EXPECT_FALSE(got.is_icon);
    // The position comes from the file; a centred one would be 16, 16.
    EXPECT_EQ(got.hot_spot.x, 3);
    EXPECT_EQ(got.hot_spot.y, 5);
    EXPECT_EQ(got.centre, 0xABCDEFu);
    // Icon and cursor groups are separate resource types, so the same number finds nothing here.
    EXPECT_EQ(LoadImageA(program(), MAKEINTRESOURCEA(7101), IMAGE_ICON, 0, 0, 0), nullptr) << "a cursor is no icon";
    DestroyCursor(static_cast<HCURSOR>(cursor));
}

TEST_F(ImageLoading, BitmapsInTheScreenFormatOrAsSections) {
    HBITMAP eight = LoadBitmapA(program(), MAKEINTRESOURCEA(7102));
    ASSERT_NE(eight, nullptr);
    // The picture has red, green, blue in the top row and black, white, grey below. The file
    // stores the bottom row first, so these pixels also show that the rows come out the right way
    // up.
    EXPECT_EQ(bitmap_pixel(eight, 0, 0), 0xFF0000u);
    EXPECT_EQ(bitmap_pixel(eight, 2, 0), 0x0000FFu);
    EXPECT_EQ(bitmap_pixel(eight, 1, 1), 0xFFFFFFu);
    auto object = platform::gdi::lookup<platform::gdi::Bitmap>(eight);
    EXPECT_FALSE(object->is_dib_section());
    // The 8-bit resource is converted to 32 bits per pixel when no section is asked for.
    EXPECT_EQ(object->surface().bits(), 32);

    // The script spells the name in capitals, so this also covers lookup without regard to case.
    HANDLE top_down = LoadImageA(program(), "idb_true", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
    EXPECT_EQ(bitmap_pixel(static_cast<HBITMAP>(top_down), 1, 1), 0x0A0B0Cu);

    HANDLE section = LoadImageA(program(), MAKEINTRESOURCEA(7102), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    auto dib = platform::gdi::lookup<platform::gdi::Bitmap>(section);
    ASSERT_TRUE(dib);
    EXPECT_TRUE(dib->is_dib_section());
    EXPECT_EQ(dib->surface().bits(), 8) << "the resource's own layout";
    // The surface holds palette indexes, yet reading a pixel gives its colour.
    EXPECT_EQ(bitmap_pixel(static_cast<HBITMAP>(section), 0, 1), 0x000000u);

    // From 3 x 2 to 6 x 4 each pixel is doubled both ways: 5, 0 comes from 2, 0 (blue), and 2, 3
    // from 1, 1 (white).
    HANDLE stretched = LoadImageA(program(), MAKEINTRESOURCEA(7102), IMAGE_BITMAP, 6, 4, LR_DEFAULTCOLOR);
    EXPECT_EQ(bitmap_pixel(static_cast<HBITMAP>(stretched), 5, 0), 0x0000FFu);
    EXPECT_EQ(bitmap_pixel(static_cast<HBITMAP>(stretched), 2, 3), 0xFFFFFFu);
    for (HANDLE h : {static_cast<HANDLE>(eight), top_down, section, stretched}) EXPECT_TRUE(DeleteObject(h));
}

TEST_F(ImageLoading, FromFiles) {
    Workspace w;
    w.write("two.ico", icon_file({{16, 4, 0x0000FF}, {32, 32, 0x00FF00}}));
    w.write("eight.bmp", bmp_file(1, 1, 8, {0x123456}));
    // Kept in variables because the calls below take pointers into these strings.
    const std::string ico = (w.dir() / "two.ico").string(), bmp = (w.dir() / "eight.bmp").string();
    // With LR_LOADFROMFILE the name is a path and no module is needed. Asking for 16 x 16 must
    // pick the red-free blue image, not the green one of 32.
    HANDLE icon = LoadImageA(nullptr, ico.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE);
    EXPECT_EQ(look(icon).centre, 0x0000FFu);
    HANDLE bitmap = LoadImageA(nullptr, bmp.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_EQ(bitmap_pixel(static_cast<HBITMAP>(bitmap), 0, 0), 0x123456u);
    SetLastError(0);
    EXPECT_EQ(LoadImageA(nullptr, (w.dir() / "none.ico").c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(LoadImageA(nullptr, bmp.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr) << "a bitmap is no icon";
    DestroyIcon(static_cast<HICON>(icon));
    DeleteObject(bitmap);
}

TEST(SystemImages, CursorsComeFromTheLayer) {
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    // No test destroys these handles, since every caller gets the same one.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow) << "system cursors are shared";
    EXPECT_NE(LoadCursorA(nullptr, IDC_HAND), arrow);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(4321)), nullptr);
}

TEST(ImageLoadingErrors, MissingOrCorruptImagesGiveNull) {
    // A group naming an image that is not there, and a bitmap that is not a DIB.
    const std::uint8_t group[] = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 4, 0, 40, 0, 0, 0, 0xFE, 0xFF};
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The numeric types are 14 for an icon group and 2 for a bitmap. The group is well formed but
    // names image 0xFFFE, which isn't installed; the junk starts with neither a DIB header size
    // nor a valid group header.
    ASSERT_TRUE(add_or_have(Key{14, {}}, Key{7200, {}}, 0x409, group));
    ASSERT_TRUE(add_or_have(Key{2, {}}, Key{7201, {}}, 0x409, junk));
    ASSERT_TRUE(add_or_have(Key{14, {}}, Key{7202, {}}, 0x409, junk));

    struct Case {
        HINSTANCE instance;
        UINT id, type;
        DWORD error;
    };
    // The group of 7200 is found and the error comes from the image it names. Type 7 is no image
    // type and fails although 7201 exists. A null instance means the system's images here, unlike
    // in FindResourceA above, where it means the program; that is why 7201 isn't found with it.
    const Case cases[] = {
        {program(), 7200, IMAGE_ICON, ERROR_RESOURCE_NAME_NOT_FOUND},
        {program(), 7201, IMAGE_BITMAP, ERROR_INVALID_DATA},
        {program(), 7202, IMAGE_ICON, ERROR_INVALID_DATA},
        {program(), 9999, IMAGE_ICON, ERROR_RESOURCE_NAME_NOT_FOUND},
        {program(), 7201, 7, ERROR_INVALID_PARAMETER},
        {nullptr, 7201, IMAGE_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND},
        {reinterpret_cast<HINSTANCE>(0x77), 7201, IMAGE_BITMAP, ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a code left by the one before can't pass for this one.
        SetLastError(0);
        EXPECT_EQ(LoadImageA(c.instance, MAKEINTRESOURCEA(c.id), c.type, 0, 0, LR_DEFAULTCOLOR), nullptr) << c.id;
        EXPECT_EQ(GetLastError(), c.error) << c.id;
    }
}

TEST_F(ImageLoading, ThreadsLoadingTogetherShareOneIcon) {
    constexpr int threads = 4;
    // Sized in advance, so each thread writes only its own element and needs no lock.
    std::vector<HICON> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&seen, t] {
            char text[16];
            for (int i = 0; i < 50; ++i) {
                // Every thread asks for the same shared icon while strings are read and resources
                // added, so the first load may run in several threads at once.
                seen[static_cast<std::size_t>(t)] = LoadIconA(program(), MAKEINTRESOURCEA(7100));
                LoadStringA(program(), 5002, text, sizeof text);
                const std::uint8_t byte[] = {static_cast<std::uint8_t>(i)};
                // The ids don't overlap between threads: 8000 + t * 100 + i runs up to 8349 for
                // thread 3 at its last step. The result is ignored because a repeated run finds
                // the entries already there.
                store().add(Key{10, {}}, Key{static_cast<WORD>(8000 + t * 100 + i), {}}, 0x409, byte);
            }
        });
    }
    // The handles may be read only after all threads have ended.
    for (std::thread& w : workers) w.join();
    EXPECT_NE(seen[0], nullptr);
    for (HICON icon : seen) EXPECT_EQ(icon, seen[0]);
    // The last entry of the last thread must be found, so adding while others read has not lost
    // it.
    EXPECT_NE(FindResourceA(program(), MAKEINTRESOURCEA(8349), RT_RCDATA), nullptr);
}
