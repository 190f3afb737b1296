// String tables, menus, version blocks, icons, cursors, bitmaps and raw data, as the
// compiler lays them out.
#include "resources/image_files.h"
#include "resources/rc_tool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace rc_test;

namespace {

// Compiles small scripts in a Workspace and compares the bytes of the resulting resources. Files a
// script names are written first, and the exit code is asserted before any resource is looked up
// by type and name. Expected bytes are put together by hand, often with Builder, while string
// blocks and version blocks are read back into strings and nodes by block_strings and read_node.
// Numbers are stored low byte first throughout.
constexpr std::uint16_t rt_cursor = 1, rt_bitmap = 2, rt_icon = 3, rt_menu = 4, rt_string = 6,
                        rt_rcdata = 10, rt_group_cursor = 12, rt_group_icon = 14, rt_version = 16;

// The 16 strings of a block, by the documented layout.
std::vector<std::u16string> block_strings(const std::vector<std::uint8_t>& b) {
    std::vector<std::u16string> out;
    std::size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        // Each string is a character count and then that many UTF-16 units, with no terminator. An
        // unused id is a single zero word, so a block with no strings would be 32 bytes.
        const std::size_t n = u16(b, at);
        at += 2;
        std::u16string s;
        for (std::size_t k = 0; k < n; ++k, at += 2) s += static_cast<char16_t>(u16(b, at));
        out.push_back(s);
    }
    EXPECT_EQ(at, b.size()) << "a block is exactly 16 strings";
    return out;
}

struct Builder {
    std::vector<std::uint8_t> b;
    Builder& word(std::uint32_t v) {
        // Stores the low 16 bits and drops the rest, so a 32-bit value takes two calls, low half
        // first.
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    Builder& str(const std::u16string& s) {
        for (char16_t c : s) word(c);
        // The closing zero is written for an empty string too, which makes it one word.
        return word(0);
    }
};

} // namespace

TEST(StringTable, BlocksOfSixteenByLanguage) {
    Workspace w;
    const Result r = w.compile(R"(
STRINGTABLE
BEGIN
    1, "one"
    15 "fifteen"
    16 "sixteen"
    101 "&About tandro_demo..."
END
STRINGTABLE
LANGUAGE LANG_GERMAN, SUBLANG_GERMAN
BEGIN
    1 "eins"
END
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    // Ids 1 and 15 share block 1, 16 opens block 2 and 101 falls in block 7. The German string
    // needs a block 1 of its own, which makes four.
    ASSERT_EQ(r.count(ordinal(rt_string)), 4u);
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::vector<std::u16string>> blocks;
    // The language is part of the key, because two blocks have the ordinal 1.
    for (const Compiled& c : r.resources) blocks[{c.language, c.name.ordinal}] = block_strings(c.data);

    const auto& first = blocks.at({0x0409, 1});
    EXPECT_EQ(first[1], u"one");
    EXPECT_EQ(first[15], u"fifteen");
    EXPECT_EQ(first[0], u"");
    EXPECT_EQ(blocks.at({0x0409, 2})[0], u"sixteen");
    EXPECT_EQ(blocks.at({0x0409, 7})[5], u"&About tandro_demo...") << "101 = 6 * 16 + 5";
    EXPECT_EQ(blocks.at({0x0407, 1})[1], u"eins");
}

struct LiteralCase {
    const char* pragma;
    const char* literal;  // as written in the script
    std::u16string text;
};

class StringLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(StringLiteral, DecodesEscapesAndCodePages) {
    const auto& [pragma, literal, expected] = GetParam();
    Workspace w;
    const Result r = w.compile(std::string(pragma) + "\nSTRINGTABLE\nBEGIN\n 1 " + literal + "\nEND\n");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    // Id 1 is slot 1 of block 1, since slot 0 belongs to id 0.
    EXPECT_EQ(block_strings(r.get(ordinal(rt_string), ordinal(1)).data)[1], expected) << literal;
}

// A quote can be doubled or escaped, and an unknown escape keeps its backslash. The case with \0
// gives its length, 6, because a plain literal would end at the zero and lose "end".
INSTANTIATE_TEST_SUITE_P(All, StringLiteral, ::testing::Values(
    LiteralCase{"", R"("tab\there")", u"tab\there"},
    LiteralCase{"", R"("line\nbreak\r")", u"line\nbreak\r"},
    LiteralCase{"", R"("say ""hi""")", u"say \"hi\""},
    LiteralCase{"", R"("back\\slash \"q\"")", u"back\\slash \"q\""},
    LiteralCase{"", R"("\x41\101\0end")", std::u16string(u"AA\0end", 6)},
    LiteralCase{"", R"(L"wide \x263A")", u"wide \u263A"},
    LiteralCase{"", "\"caf\xE9 \x80\"", u"caf\u00E9 \u20AC"},
    LiteralCase{"#pragma code_page(1252)", "\"\x93quoted\x94\"", u"\u201Cquoted\u201D"},
    LiteralCase{"#pragma code_page(65001)", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", u"caf\u00E9 \u20AC \U0001F600"},
    LiteralCase{"", R"("unknown \q escape")", u"unknown \\q escape"}));

TEST(Menu, ItemsPopupsAndEndMarks) {
    Workspace w;
    const Result r = w.compile(R"(
1 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open", 100, GRAYED
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 101, CHECKED INACTIVE
    END
    MENUITEM "&Help", 102, HELP
END
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    Builder expected;
    // A popup entry has flags and text but no id word, and its items follow it directly. The end
    // mark 0x80 sits on the last item of each level: 0x8A is 0x80 + 0x08 + 0x02. "&File" has none,
    // because "&Help" comes after it.
    expected.word(0).word(0)                           // version, header size
        .word(0x10).str(u"&File")                      // MF_POPUP
        .word(0x01).word(100).str(u"&Open")            // MF_GRAYED
        .word(0x00).word(0).str(u"")                   // separator
        .word(0x8A).word(101).str(u"E&xit")            // MF_END | MF_CHECKED | MF_DISABLED
        .word(0x4080).word(102).str(u"&Help");         // MF_END | MF_HELP, last at the top
    EXPECT_EQ(r.get(ordinal(rt_menu), ordinal(1)).data, expected.b);
}

// The version block as a tree of nodes, each checked against the layout as it is read.
struct VersionNode {
    std::u16string key;
    // Type 1 is text, whose value length counts characters; otherwise it counts bytes.
    std::uint32_t type, value_length;
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;
};

VersionNode read_node(const std::vector<std::uint8_t>& b, std::size_t at) {
    VersionNode n;
    const std::size_t length = u16(b, at), end = at + length;
    n.value_length = u16(b, at + 2);
    n.type = u16(b, at + 4);
    std::size_t p = at + 6;
    n.key = text(b, p);
    // Values and children start on 4-byte boundaries, so a position of 38 moves on to 40.
    p = (p + 3) / 4 * 4;
    // A text length of 28 characters is 56 bytes.
    const std::size_t value_bytes = n.type == 1 ? 2 * n.value_length : n.value_length;
    n.value.assign(b.begin() + static_cast<std::ptrdiff_t>(p), b.begin() + static_cast<std::ptrdiff_t>(p + value_bytes));
    p += value_bytes;
    while (true) {
        // A node's length leaves out the padding after it, so the position is rounded up before it
        // is compared with the end. Without that, the next child would be read from the padding.
        p = (p + 3) / 4 * 4;
        if (p >= end) break;
        n.children.push_back(read_node(b, p));
        p += u16(b, p);
    }
    EXPECT_LE(end, b.size()) << "node lies inside its parent";
    return n;
}

TEST(VersionInfo, FixedInfoStringsAndTranslation) {
    Workspace w;
    const Result r = w.compile(R"(
VS_VERSION_INFO VERSIONINFO
 FILEVERSION 1,0,0,1
 PRODUCTVERSION 1,2,3
 FILEFLAGSMASK 0x3fL
 FILEFLAGS 0x0L
 FILEOS 0x4L
 FILETYPE 0x1L
 FILESUBTYPE 0x0L
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904B0"
        BEGIN
            VALUE "FileDescription", "tandro_demo MFC Application\0"
            VALUE "InternalName", "tandro_demo"
            VALUE "Comments", ""
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1200
    END
END
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const auto& data = r.get(ordinal(rt_version), ordinal(1)).data;
    // The root's length covers the whole resource.
    EXPECT_EQ(u16(data, 0), data.size());
    const VersionNode root = read_node(data, 0);
    EXPECT_EQ(root.key, u"VS_VERSION_INFO");
    ASSERT_EQ(root.value_length, 52u);
    // Offset 28, the file flags, is left out of the comparison.
    const std::vector<std::uint32_t> fixed = {u32(root.value, 0), u32(root.value, 4), u32(root.value, 8),
                                              u32(root.value, 12), u32(root.value, 16), u32(root.value, 20),
                                              u32(root.value, 24), u32(root.value, 32), u32(root.value, 36)};
    // Versions pack two numbers to a value, high half first: 1,2,3 becomes 0x00010002 and
    // 0x00030000, with the missing fourth number taken as 0.
    EXPECT_EQ(fixed, (std::vector<std::uint32_t>{0xFEEF04BD, 0x00010000, 0x00010000, 0x00000001, 0x00010002,
                                                 0x00030000, 0x3F, 4, 1}));
    ASSERT_EQ(root.children.size(), 2u);
    const VersionNode& table = root.children[0].children.at(0);
    EXPECT_EQ(root.children[0].key, u"StringFileInfo");
    EXPECT_EQ(table.key, u"040904B0");
    ASSERT_EQ(table.children.size(), 3u);
    const VersionNode& description = table.children[0];
    EXPECT_EQ(description.key, u"FileDescription");
    EXPECT_EQ(description.type, 1u);
    EXPECT_EQ(description.value_length, 28u) << "27 characters and one terminator, however the script ends it";
    EXPECT_EQ(table.children[1].value_length, 12u);
    // Even an empty value has its terminator, so the length is 1 and not 0.
    EXPECT_EQ(table.children[2].value_length, 1u);
    const VersionNode& translation = root.children[1].children.at(0);
    EXPECT_EQ(translation.key, u"Translation");
    EXPECT_EQ(translation.type, 0u);
    // 0x409 and 1200, which is 0x04B0, as two words.
    EXPECT_EQ(translation.value, (std::vector<std::uint8_t>{0x09, 0x04, 0xB0, 0x04}));
}

TEST(Icon, ImagesAndGroupDirectory) {
    Workspace w;
    w.write("app.ico", icon_file({{16, 4, 0x0000FF}, {32, 32, 0x00FF00, true}}));
    w.write("res/caption.ico", icon_file({{22, 32, 0xFF0000}}));
    // The path is escaped twice, once for C++ and once for the script, which leaves a single
    // backslash.
    const Result r = w.compile("128 ICON \"app.ico\"\n129 ICON DISCARDABLE \"res\\\\caption.ico\"\n");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(r.count(ordinal(rt_icon)), 3u);
    EXPECT_EQ(r.get(ordinal(rt_icon), ordinal(1)).data, icon_image({16, 4, 0x0000FF}));
    // Compared without the fourth field used above, so that field does not alter the image itself.
    EXPECT_EQ(r.get(ordinal(rt_icon), ordinal(2)).data, icon_image({32, 32, 0x00FF00}));

    Builder group;
    // The header is a zero word, type 1 for icons and the number of images. Each entry after it
    // has 14 bytes: width, height, colour count and a zero byte, then planes, depth, a 32-bit size
    // and the image id.
    group.word(0).word(1).word(2);
    group.b.insert(group.b.end(), {16, 16, 16, 0});
    group.word(1).word(4);
    const std::uint32_t first_size = static_cast<std::uint32_t>(icon_image({16, 4, 0}).size());
    group.word(first_size & 0xFFFF).word(first_size >> 16).word(1);
    group.b.insert(group.b.end(), {32, 32, 0, 0});
    group.word(1).word(32);  // filled in from the image's own header
    const std::uint32_t second_size = static_cast<std::uint32_t>(icon_image({32, 32, 0}).size());
    group.word(second_size & 0xFFFF).word(second_size >> 16).word(2);
    EXPECT_EQ(r.get(ordinal(rt_group_icon), ordinal(128)).data, group.b);

    const auto& second_group = r.get(ordinal(rt_group_icon), ordinal(129)).data;
    EXPECT_EQ(u16(second_group, 4), 1u);
    // The id is the last word of an entry, 12 bytes in, after the 6-byte header.
    EXPECT_EQ(u16(second_group, 6 + 12), 3u) << "image ids continue across groups";
}

TEST(Cursor, HotSpotLeadsEachImage) {
    Workspace w;
    IconSpec spec{32, 4, 0x123456};
    spec.hot_x = 3;
    spec.hot_y = 5;
    w.write("hand.cur", icon_file({spec}, true));
    const Result r = w.compile("IDC_HAND_CURSOR CURSOR \"hand.cur\"\n");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    // The hot spot, 3 and 5 as two words, comes before the image data.
    std::vector<std::uint8_t> image = {3, 0, 5, 0};
    const auto dib = icon_image(spec);
    image.insert(image.end(), dib.begin(), dib.end());
    EXPECT_EQ(r.get(ordinal(rt_cursor), ordinal(1)).data, image);

    Builder group;
    // Type 2 marks a cursor. The height is 64 for a 32 pixel cursor, because it counts the colour
    // rows and the mask rows together.
    group.word(0).word(2).word(1).word(32).word(64).word(1).word(4);
    // The size includes the 4 bytes of the hot spot.
    group.word(static_cast<std::uint32_t>(image.size())).word(0).word(1);
    EXPECT_EQ(r.get(ordinal(rt_group_cursor), named("IDC_HAND_CURSOR")).data, group.b);
}

TEST(Bitmap, FileWithoutItsFileHeader) {
    Workspace w;
    const auto file = bmp_file(3, 2, 24, {1, 2, 3, 4, 5, 6});
    w.write("strip.bmp", file);
    const Result r = w.compile("200 BITMAP \"strip.bmp\"\n");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    // A BMP file starts with a 14-byte file header, which the resource leaves out.
    EXPECT_EQ(r.get(ordinal(rt_bitmap), ordinal(200)).data, std::vector<std::uint8_t>(file.begin() + 14, file.end()));
}

TEST(UserData, FilesAndBlocksOfNamedAndNumberedTypes) {
    Workspace w;
    // The length is given because the text contains zero bytes and would otherwise end after
    // "RIFF".
    w.write("click.wav", std::string("RIFF\0\0\0\0WAVE", 12));
    const Result r = w.compile(R"(
IDR_CLICK WAVE "click.wav"
300 RCDATA
BEGIN
    "ab", 0x1234, 0x56789ABCL, L"w", 7
END
301 "Custom" { 1 }
302 400 "click.wav"
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(r.get(named("WAVE"), named("IDR_CLICK")).data,
              (std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}));
    // Items follow each other without padding. A narrow string gets no terminator, a plain number
    // takes two bytes, one with an L suffix four, and an L string two per character.
    EXPECT_EQ(r.get(ordinal(rt_rcdata), ordinal(300)).data,
              (std::vector<std::uint8_t>{'a', 'b', 0x34, 0x12, 0xBC, 0x9A, 0x78, 0x56, 'w', 0, 7, 0}));
    // The type was written "Custom" but is found in capitals.
    EXPECT_EQ(r.get(named("CUSTOM"), ordinal(301)).data, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(r.get(ordinal(400), ordinal(302)).data.size(), 12u);
}
