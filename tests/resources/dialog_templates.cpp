// Dialog templates as the compiler writes them: the platform's DLGTEMPLATE and DLGTEMPLATEEX.
#include "resources/rc_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rc_test;

namespace {

constexpr std::uint16_t rt_dialog = 5;

// Takes ints so that character literals and hex values can be mixed in one list. Each is cut to
// its low byte, so a value above 255 would lose its high bits without a sound.
std::vector<std::uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// One item of an extended template, read by the documented layout.
struct Item {
    // Where the item begins in the template, after rounding up to a DWORD boundary.
    std::size_t offset;
    std::uint32_t help, exstyle, style, id;
    int x, y, cx, cy;
    // Either may be an ordinal or a string. The class is an ordinal for the predefined window
    // classes, the text for an icon given by number.
    Id window_class, text;
};

// Reads a field that holds either an ordinal or a string, and moves at past it. A first word of
// 0xFFFF means the next word is the ordinal. Anything else starts a zero-terminated UTF-16 string,
// so a lone zero word gives an empty name and is how an absent menu or class reads.
Id read_field(const std::vector<std::uint8_t>& b, std::size_t& at) {
    if (u16(b, at) == 0xFFFF) {
        at += 4;
        // The position has already moved on by four, so the ordinal lies two bytes back: from 26
        // it goes to 30 and the value is read at 28.
        return ordinal(static_cast<std::uint16_t>(u16(b, at - 2)));
    }
    return Id{0, text(b, at)};
}

// Walks a whole extended template and returns its items. The variable-length fields have no stored
// offsets, so every field must be read in order, even those whose value is dropped. The checks are
// EXPECT and not ASSERT because ASSERT can't be used in a function that returns a value; after a
// failed check the walk therefore goes on.
std::vector<Item> extended_items(const std::vector<std::uint8_t>& b) {
    EXPECT_EQ(u16(b, 0), 1u);
    EXPECT_EQ(u16(b, 2), 0xFFFFu);
    // The fixed header is 26 bytes: version and signature, help id at 4, extended style at 8,
    // style at 12, item count at 16, then the rectangle from 18 to 25.
    const std::uint32_t style = u32(b, 12), count = u16(b, 16);
    std::size_t at = 26;
    read_field(b, at);  // menu
    read_field(b, at);  // class
    text(b, at);        // caption
    // 0x40 is DS_SETFONT. Only with this bit does a font block follow the caption: point size and
    // weight as words, italic and charset as bytes, six in all, then the face name. Skipping it
    // wrongly would put every item at a false offset.
    if (style & 0x40) {
        at += 6;
        text(b, at);
    }
    std::vector<Item> items;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each item starts on a DWORD boundary counted from the start of the template: 42 becomes
        // 44, while 44 stays.
        at = (at + 3) / 4 * 4;
        // The id is a DWORD that comes after the rectangle, hence offset 20 before 12 to 18. The
        // casts to a signed 16-bit type keep negative coordinates: a stored 0xFFFF reads as -1,
        // not 65535.
        Item item{at, u32(b, at), u32(b, at + 4), u32(b, at + 8), u32(b, at + 20),
                  static_cast<std::int16_t>(u16(b, at + 12)), static_cast<std::int16_t>(u16(b, at + 14)),
                  static_cast<std::int16_t>(u16(b, at + 16)), static_cast<std::int16_t>(u16(b, at + 18)), {}, {}};
        // Three DWORDs, four words and the DWORD id make 24 bytes.
        at += 24;
        item.window_class = read_field(b, at);
        item.text = read_field(b, at);
        // The last field is a word with the size of the creation data, followed by that many
        // bytes. With none, only the two bytes of the count are passed.
        at += 2 + u16(b, at);
        items.push_back(item);
    }
    // The walk has to end on the last byte, so a field of the wrong length or padding after the
    // last item shows up here even if the values read look right.
    EXPECT_EQ(at, b.size());
    return items;
}

} // namespace

// Compares a plain template byte by byte, so the order, width and padding of every field are
// fixed, not just the values a reader would pick out.
TEST(DialogTemplate, PlainDialogBytes) {
    Workspace w;
    const Result r = w.compile(R"(
1 DIALOG 10, 20, 100, 50
STYLE WS_POPUP | WS_CAPTION
CAPTION "Hi"
FONT 8, "A"
BEGIN
    PUSHBUTTON "OK", IDOK, 1, 2, 30, 14
END
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    // The style reads 0x80C00040 in little-endian order; the script never names DS_SETFONT, the
    // FONT statement brings in its 0x40. The header takes 18 bytes, menu and class 4, the caption
    // 6 and the font 6, which makes 34, so two bytes of padding put the item at 36.
    EXPECT_EQ(r.get(ordinal(rt_dialog), ordinal(1)).data,
              bytes({0x40, 0x00, 0xC0, 0x80,  // WS_POPUP | WS_CAPTION | DS_SETFONT
                     0, 0, 0, 0,              // extended style
                     1, 0,                    // one item
                     10, 0, 20, 0, 100, 0, 50, 0,
                     0, 0,                    // no menu
                     0, 0,                    // the dialog class
                     'H', 0, 'i', 0, 0, 0,    // caption
                     8, 0, 'A', 0, 0, 0,      // font
                     0, 0,                    // the item starts on a DWORD
                     0x00, 0x00, 0x01, 0x50,  // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON
                     0, 0, 0, 0,
                     1, 0, 2, 0, 30, 0, 14, 0,
                     1, 0,                    // IDOK
                     0xFF, 0xFF, 0x80, 0,     // BUTTON
                     'O', 0, 'K', 0, 0, 0,
                     0, 0}));                 // no creation data
}

// The same byte comparison for the extended layout, with the parts a plain template has no room
// for: help ids on the dialog and the item, and the font's weight, italic flag and charset.
TEST(DialogTemplate, ExtendedDialogBytes) {
    Workspace w;
    const Result r = w.compile(R"(
2 DIALOGEX 0, 0, 40, 30, 77
STYLE DS_SETFONT | WS_CHILD
EXSTYLE WS_EX_STATICEDGE
FONT 9, "T", 700, 1, 0
BEGIN
    CONTROL "", 1000, "Static", SS_BLACKFRAME, 7, 7, 20, 10, WS_EX_CLIENTEDGE, 5
END
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    // Weight 700 is 0x02BC, stored as BC 02. The face name ends at 42, so the item moves to 44.
    // Its style names only SS_BLACKFRAME, yet WS_CHILD and WS_VISIBLE are there too, as CONTROL
    // adds them.
    EXPECT_EQ(r.get(ordinal(rt_dialog), ordinal(2)).data,
              bytes({1, 0, 0xFF, 0xFF,        // version 1, extended signature
                     77, 0, 0, 0,             // help id
                     0x00, 0x00, 0x02, 0x00,  // WS_EX_STATICEDGE
                     0x40, 0x00, 0x00, 0x40,  // WS_CHILD | DS_SETFONT
                     1, 0,
                     0, 0, 0, 0, 40, 0, 30, 0,
                     0, 0, 0, 0, 0, 0,        // no menu, no class, no caption
                     9, 0, 0xBC, 0x02, 1, 0,  // 9 points, weight 700, italic, charset 0
                     'T', 0, 0, 0,
                     0, 0,
                     5, 0, 0, 0,              // help id
                     0x00, 0x02, 0x00, 0x00,  // WS_EX_CLIENTEDGE
                     0x07, 0x00, 0x00, 0x50,  // WS_CHILD | WS_VISIBLE | SS_BLACKFRAME
                     7, 0, 7, 0, 20, 0, 10, 0,
                     0xE8, 0x03, 0, 0,        // id 1000 as a DWORD
                     0xFF, 0xFF, 0x82, 0,     // STATIC
                     0, 0,                    // no text
                     0, 0}));
}

struct ControlCase {
    const char* statement;
    // The predefined class ordinals run from 0x80 to 0x85: button, edit, static, list box, scroll
    // bar and combo box.
    std::uint16_t atom;
    // The complete style expected, so an extra default bit fails the case just as a missing one
    // does.
    std::uint32_t style;
};

class ControlStatement : public ::testing::TestWithParam<ControlCase> {};

// What each statement gives by default, and how explicit styles and NOT change it.
TEST_P(ControlStatement, ClassAndStyle) {
    const auto [statement, atom, style] = GetParam();
    Workspace w;
    // The dialog has no caption and no font, so the statement under test is the only thing that
    // varies.
    const Result r = w.compile(std::string("1 DIALOGEX 0, 0, 100, 100\nBEGIN\n    ") + statement + "\nEND\n");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const auto items = extended_items(r.get(ordinal(rt_dialog), ordinal(1)).data);
    // Must stop the test on failure, since the lines below index the first item.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].window_class, ordinal(atom)) << statement;
    EXPECT_EQ(items[0].style, style) << std::hex << items[0].style << " " << statement;
}

// 0x50000000 is WS_CHILD | WS_VISIBLE, 0x00010000 WS_TABSTOP, 0x00020000 WS_GROUP and 0x00800000
// WS_BORDER; the low bits belong to the class. NOT removes a default: PUSHBUTTON starts at
// 0x50010000, NOT WS_TABSTOP leaves 0x50000000, and BS_OWNERDRAW makes it 0x5000000B.
INSTANTIATE_TEST_SUITE_P(All, ControlStatement, ::testing::Values(
    ControlCase{"LTEXT \"t\", 1, 0, 0, 9, 9", 0x82, 0x50020000},
    ControlCase{"CTEXT \"t\", 1, 0, 0, 9, 9", 0x82, 0x50020001},
    ControlCase{"RTEXT \"t\", 1, 0, 0, 9, 9, SS_NOPREFIX", 0x82, 0x50020082},
    ControlCase{"PUSHBUTTON \"t\", 1, 0, 0, 9, 9", 0x80, 0x50010000},
    ControlCase{"DEFPUSHBUTTON \"t\", 1, 0, 0, 9, 9, WS_GROUP", 0x80, 0x50030001},
    ControlCase{"CHECKBOX \"t\", 1, 0, 0, 9, 9", 0x80, 0x50010002},
    ControlCase{"AUTOCHECKBOX \"t\", 1, 0, 0, 9, 9", 0x80, 0x50010003},
    ControlCase{"RADIOBUTTON \"t\", 1, 0, 0, 9, 9", 0x80, 0x50000004},
    ControlCase{"AUTORADIOBUTTON \"t\", 1, 0, 0, 9, 9", 0x80, 0x50000009},
    ControlCase{"STATE3 \"t\", 1, 0, 0, 9, 9", 0x80, 0x50010005},
    ControlCase{"GROUPBOX \"t\", 1, 0, 0, 9, 9", 0x80, 0x50000007},
    ControlCase{"EDITTEXT 1, 0, 0, 9, 9, ES_AUTOHSCROLL", 0x81, 0x50810080},
    ControlCase{"LISTBOX 1, 0, 0, 9, 9", 0x83, 0x50800001},
    ControlCase{"COMBOBOX 1, 0, 0, 9, 9, CBS_DROPDOWNLIST", 0x85, 0x50010003},
    ControlCase{"SCROLLBAR 1, 0, 0, 9, 9, SBS_VERT", 0x84, 0x50000001},
    ControlCase{"ICON 128, 1, 0, 0", 0x82, 0x50000003},
    ControlCase{"PUSHBUTTON \"t\", 1, 0, 0, 9, 9, NOT WS_TABSTOP | BS_OWNERDRAW", 0x80, 0x5000000B},
    ControlCase{"CONTROL \"t\", 1, \"Button\", BS_OWNERDRAW | WS_TABSTOP, 0, 0, 9, 9", 0x80, 0x5001000B},
    ControlCase{"CONTROL \"t\", 1, button, NOT WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 9, 9", 0x80, 0x40000003},
    ControlCase{"CONTROL \"\", 1, \"STATIC\", SS_ICON | SS_CENTERIMAGE, 0, 0, 9, 9", 0x82, 0x50000203}));

TEST(DialogTemplate, ItemsAreAlignedAndCarryTheirFields) {
    Workspace w;
    const Result r = w.compile(R"(
1 DIALOGEX 0, 0, 100, 100
CAPTION "odd"
MENU 7
CLASS "MyDialogClass"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "a", IDC_STATIC, 1, 2, 3, 4
    ICON 128, 10, 5, 6, 20, 20
    ICON "IDI_NAMED", 11, 5, 6
    CONTROL "link", 12, "SysLink", WS_TABSTOP, -1, -2, 30, 8, 0, 99
END
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const auto& data = r.get(ordinal(rt_dialog), ordinal(1)).data;
    // The template stores menu, class and caption in this order, whatever the order of the
    // statements in the script, which starts with the caption.
    std::size_t at = 26;
    EXPECT_EQ(read_field(data, at), ordinal(7));
    EXPECT_EQ(read_field(data, at), (Id{0, u"MyDialogClass"}));
    EXPECT_EQ(text(data, at), u"odd");
    EXPECT_NE(u32(data, 12) & 0x00C00000u, 0u) << "CAPTION adds WS_CAPTION";

    // Starts again from the header, independent of the position used above.
    const auto items = extended_items(data);
    ASSERT_EQ(items.size(), 4u);
    for (const Item& item : items) EXPECT_EQ(item.offset % 4, 0u);
    EXPECT_EQ(items[0].id, 0xFFFFFFFFu) << "IDC_STATIC is -1 in a DWORD";
    EXPECT_EQ(items[0].text, (Id{0, u"a"}));
    EXPECT_EQ(items[1].text, ordinal(128)) << "an icon by id is an ordinal";
    EXPECT_EQ((std::vector<int>{items[1].x, items[1].y, items[1].cx, items[1].cy}), (std::vector<int>{5, 6, 20, 20}));
    EXPECT_EQ(items[2].text, (Id{0, u"IDI_NAMED"}));
    EXPECT_EQ(items[2].cx, 0) << "an ICON without a size";
    // SysLink has no predefined ordinal, so its name must be kept as a string.
    EXPECT_EQ(items[3].window_class, (Id{0, u"SysLink"}));
    EXPECT_EQ(items[3].help, 99u);
    EXPECT_EQ(items[3].x, -1);
    EXPECT_EQ(items[3].y, -2);
}

TEST(DialogTemplate, PlainDialogDefaultsAndSixteenBitIds) {
    Workspace w;
    const Result r = w.compile(R"(
1 DIALOG 0, 0, 10, 10
BEGIN
    LTEXT "x", IDC_STATIC, 0, 0, 5, 5
END
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const auto& data = r.get(ordinal(rt_dialog), ordinal(1)).data;
    EXPECT_EQ(u32(data, 0), 0x80880000u) << "WS_POPUP | WS_BORDER | WS_SYSMENU without STYLE";
    // Header of 18 bytes, empty menu, class and caption, no font: the item starts at 24.
    EXPECT_EQ(u16(data, 24 + 16), 0xFFFFu) << "IDC_STATIC in a WORD";
    // The two equal words differ in meaning: the one at 16 is the id -1, the one at 18 marks that
    // a class ordinal follows.
    EXPECT_EQ(u16(data, 24 + 18), 0xFFFFu) << "then the class atom";
}

// A script written the way the platform's tools write one, with the parts they add.
TEST(DialogTemplate, TypicalGeneratedScript) {
    Workspace w;
    // Both files must exist before the compile below, which includes them. This one is written
    // with a slash, the rc2 file too, though the script names that one with a backslash.
    w.write("resource.h", "//{{NO_DEPENDENCIES}}\n#define IDD_MAIN 102\n#define IDC_PANES 1000\n"
                          "#ifdef APSTUDIO_INVOKED\n#ifndef APSTUDIO_READONLY_SYMBOLS\n"
                          "#define _APS_NEXT_RESOURCE_VALUE 129\n#endif\n#endif\n");
    w.write("res/app.rc2", "// hand-edited resources\n");
    const Result r = w.compile(R"(//Microsoft Developer Studio generated resource script.
#include "resource.h"

#define APSTUDIO_READONLY_SYMBOLS
#include "afxres.h"
#undef APSTUDIO_READONLY_SYMBOLS

#if !defined(AFX_RESOURCE_DLL) || defined(AFX_TARG_ENU)
#ifdef _WIN32
LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
#pragma code_page(1252)
#endif //_WIN32

#ifdef APSTUDIO_INVOKED
1 TEXTINCLUDE DISCARDABLE
BEGIN
    "resource.h\0"
END
2 TEXTINCLUDE DISCARDABLE
BEGIN
    "#include ""afxres.h""\r\n"
    "\0"
END
#endif    // APSTUDIO_INVOKED

IDD_MAIN DIALOGEX 0, 0, 300, 275
STYLE DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU
EXSTYLE WS_EX_APPWINDOW
CAPTION "tandro_demo"
FONT 8, "MS Sans Serif"
BEGIN
    DEFPUSHBUTTON   "OK",IDOK,187,254,50,14
    PUSHBUTTON      "Cancel",IDCANCEL,243,254,50,14
    CONTROL         "",IDC_PANES,"Static",SS_BLACKFRAME,7,7,286,240
END

#ifdef APSTUDIO_INVOKED
GUIDELINES DESIGNINFO DISCARDABLE
BEGIN
    IDD_MAIN, DIALOG
    BEGIN
        LEFTMARGIN, 7
    END
END
#endif    // APSTUDIO_INVOKED

#endif    // English (U.S.) resources

#ifndef APSTUDIO_INVOKED
#if !defined(AFX_RESOURCE_DLL) || defined(AFX_TARG_ENU)
#include "res\app.rc2"
#include "afxres.rc"
#endif
#endif
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    // APSTUDIO_INVOKED is not defined, so the TEXTINCLUDE and DESIGNINFO blocks drop out, and the
    // included files must add no resource of their own.
    ASSERT_EQ(r.resources.size(), 1u);
    const Compiled& dialog = r.get(ordinal(rt_dialog), ordinal(102));
    // Primary language 9 with sublanguage 1 shifted left by ten bits gives 0x0409.
    EXPECT_EQ(dialog.language, 0x0409);
    EXPECT_EQ(u32(dialog.data, 8), 0x00040000u) << "WS_EX_APPWINDOW";
    // 0x80000000 popup, 0x10000000 visible, 0x00C00000 caption, 0x00080000 system menu and 0x80
    // modal frame come from STYLE; the last 0x40 comes from FONT.
    EXPECT_EQ(u32(dialog.data, 12), 0x90C800C0u);
    EXPECT_EQ((std::vector<int>{static_cast<int>(u16(dialog.data, 22)), static_cast<int>(u16(dialog.data, 24))}),
              (std::vector<int>{300, 275}));
    const auto items = extended_items(dialog.data);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].style, 0x50010001u);
    EXPECT_EQ(items[2].id, 1000u);
    EXPECT_EQ(items[2].style, 0x50000007u);
}
