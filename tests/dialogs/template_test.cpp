// Reading dialog templates from bytes, and dialog units to pixels.
#include <gtest/gtest.h>

#include <platform/win32.h>

#include "dialogs/template_bytes.h"
#include "user/dialog/base_units.h"
#include "user/dialog/dialog_font.h"
#include "user/dialog/dialog_template.h"

namespace dlg = platform::user::dialog;
using namespace dialog_test;

namespace {

// Turns dialog descriptions into bytes with bytes_of, parses them with dlg::parse_template and
// compares the fields, then checks the arithmetic and fonts behind dialog units. sample supplies a
// three-item dialog, which the TemplateLayouts tests use in both layouts through their bool
// parameter. A parse yields either a dialog or an error text, so tests assert the dialog before
// they look inside it. The unit tests build up from mul_div to pixel conversion, and then to base
// units measured from real fonts.
Dialog sample(bool extended) {
    Dialog d;
    d.extended = extended;
    d.x = 10;
    // A negative coordinate shows that the sign survives the trip through an unsigned word: -20 is
    // stored as 0xFFEC.
    d.y = -20;
    d.cx = 286;
    d.cy = 180;
    // C3 A9 is one character in two UTF-8 bytes and is stored as the single unit 0xE9, so an equal
    // caption means the parser converted it back.
    d.caption = "Caf\xC3\xA9 & more";
    // The items cover a predefined class with a string, one with an ordinal as its text, and a
    // named class with empty text and creation data. The last id, 0xFFFF, is the largest that the
    // plain layout's 16-bit field can hold.
    d.items = {
        Item{WS_CHILD | WS_VISIBLE | WS_TABSTOP | 1, 0, 0, 187, 254, 50, 14, IDOK, ordinal(0x80), text("OK"), {}},
        Item{WS_CHILD | WS_VISIBLE | 3, 0, 0, 11, 17, 20, 20, 1000, ordinal(0x82), ordinal(128), {}},
        Item{WS_CHILD, WS_EX_STATICEDGE, 0, 1, 2, 3, 4, 0xFFFF, text("MyControl"), text(""), {9, 8, 7}},
    };
    return d;
}

} // namespace

class TemplateLayouts : public ::testing::TestWithParam<bool> {};

TEST_P(TemplateLayouts, ReadsEveryField) {
    const bool extended = GetParam();
    const Dialog d = sample(extended);
    const dlg::ParsedTemplate parsed = dlg::parse_template(bytes_of(d));
    ASSERT_TRUE(parsed.dialog) << parsed.error;
    const dlg::DialogTemplate& t = *parsed.dialog;
    EXPECT_EQ(t.extended, extended);
    EXPECT_EQ(t.style, d.style);
    EXPECT_EQ(std::tuple(t.x, t.y, t.cx, t.cy), std::tuple(d.x, d.y, d.cx, d.cy));
    EXPECT_EQ(t.caption, d.caption);
    ASSERT_TRUE(t.font);
    EXPECT_EQ(t.font->face, "MS Sans Serif");
    EXPECT_EQ(t.font->point_size, 8);
    ASSERT_EQ(t.items.size(), 3u);

    EXPECT_EQ(t.items[0].id, static_cast<DWORD>(IDOK));
    EXPECT_EQ(dlg::item_class_name(t.items[0].window_class), "Button");
    EXPECT_EQ(t.items[0].text.text, "OK");
    const auto& ok = t.items[0];
    EXPECT_EQ(std::tuple(ok.x, ok.y, ok.cx, ok.cy), (std::tuple<short, short, short, short>(187, 254, 50, 14)));

    EXPECT_EQ(dlg::item_class_name(t.items[1].window_class), "Static");
    EXPECT_EQ(t.items[1].text.ordinal, std::optional<WORD>(128));

    EXPECT_EQ(t.items[2].window_class.text, "MyControl");
    EXPECT_TRUE(t.items[2].text.empty());
    EXPECT_EQ(t.items[2].ex_style, static_cast<DWORD>(WS_EX_STATICEDGE));
    // The control receives its creation data behind the size word.
    const std::uint8_t size_word = extended ? 3 : 5;
    // The parser keeps the size word as stored. The plain layout counts the word too, 3 + 2 = 5,
    // while the extended one counts only the data, 3.
    EXPECT_EQ(t.items[2].creation_data, (std::vector<std::uint8_t>{size_word, 0, 9, 8, 7}));
}

// Runs each TEST_P of this suite once with false, named Plain, and once with true, named Extended.
INSTANTIATE_TEST_SUITE_P(PlainAndExtended, TemplateLayouts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& layout) { return layout.param ? "Extended" : "Plain"; });

TEST(Template, ExtendedOnlyFields) {
    Dialog d = sample(true);
    d.help_id = 77;
    d.weight = 700;
    d.italic = true;
    d.charset = 0;
    d.items[0].help_id = 5;
    // Needs the extended layout's 32-bit id; bytes_of would cut it to 0xFFFF in the plain one.
    d.items[0].id = 0xFFFFFFFF;
    const auto parsed = dlg::parse_template(bytes_of(d));
    ASSERT_TRUE(parsed.dialog) << parsed.error;
    EXPECT_EQ(parsed.dialog->help_id, 77u);
    EXPECT_EQ(parsed.dialog->font->weight, 700);
    EXPECT_TRUE(parsed.dialog->font->italic);
    EXPECT_EQ(parsed.dialog->font->charset, 0);
    EXPECT_EQ(parsed.dialog->items[0].help_id, 5u);
    EXPECT_EQ(static_cast<int>(parsed.dialog->items[0].id), -1);
}

TEST(Template, WithoutFontOrItems) {
    Dialog d;
    // Replaces the whole default style, DS_SETFONT included, so no font block is written.
    d.style = WS_POPUP;
    d.extended = false;
    const auto parsed = dlg::parse_template(bytes_of(d));
    ASSERT_TRUE(parsed.dialog) << parsed.error;
    EXPECT_FALSE(parsed.dialog->font);
    EXPECT_TRUE(parsed.dialog->items.empty());
}

// Every way of running out: no prefix of a template is mistaken for one.
TEST_P(TemplateLayouts, EveryTruncationIsAnError) {
    const std::vector<std::uint8_t> whole = bytes_of(sample(GetParam()));
    // Stops one byte short of the whole, which is valid. Even that last cut must fail, because the
    // sample ends in creation data and its final byte would be missing.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        const auto parsed = dlg::parse_template(cut);
        EXPECT_FALSE(parsed.dialog) << "accepted the first " << n << " of " << whole.size() << " bytes";
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(Template, MalformedHeaders) {
    std::vector<std::uint8_t> unknown_version = bytes_of(sample(true));
    // Byte 0 is the low half of the version word, so the version reads 2 while the 0xFFFF
    // signature stays intact.
    unknown_version[0] = 2;
    EXPECT_NE(dlg::parse_template(unknown_version).error.find("version 2"), std::string::npos);

    // A caption whose terminator never comes.
    Writer w;
    // Writes an extended header by hand: version, signature, three zero dwords for help id and
    // styles, no items, zero position and size, and empty menu and class. The 40 characters that
    // follow have no zero word after them, so the parser has to stop at the end of the bytes.
    w.word(1);
    w.word(0xFFFF);
    for (int i = 0; i < 3; ++i) w.dword(0);
    w.word(0);
    for (int i = 0; i < 4; ++i) w.word(0);
    w.word(0);
    w.word(0);
    for (int i = 0; i < 40; ++i) w.word('x');
    EXPECT_FALSE(dlg::parse_template(w.bytes).dialog);

    // A plain item that claims less creation data than its own size word.
    Dialog d = sample(false);
    // Leaves only the OK button. It has no creation data, so the template's last two bytes are its
    // size word.
    d.items.resize(1);
    std::vector<std::uint8_t> b = bytes_of(d);
    // Sets the low byte of that word to 1, below the 2 bytes the word itself takes up.
    b[b.size() - 2] = 1;
    EXPECT_FALSE(dlg::parse_template(b).dialog);
}

TEST(Template, PredefinedClassAtoms) {
    const std::pair<WORD, const char*> atoms[] = {{0x80, "Button"},    {0x81, "Edit"},      {0x82, "Static"},
                                                  {0x83, "ListBox"},   {0x84, "ScrollBar"}, {0x85, "ComboBox"},
                                                  {0x86, "#134"},      {0x7F, "#127"}};
    // 0x7F and 0x86 lie just outside the predefined range on either side and come back as their
    // decimal number after a #.
    for (const auto& [atom, name] : atoms) EXPECT_EQ(dlg::item_class_name({atom, {}}), name) << atom;
}

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    // 5/4 = 1.25 rounds to 1 and -3/2 = -1.5 to -2. A zero divisor gives -1, and so does 2^30 * 8
    // / 4 = 2^31, which does not fit an int.
    const Case cases[] = {{3, 1, 2, 2},   {-3, 1, 2, -2}, {3, -1, 2, -2}, {5, 1, 4, 1},   {7, 1, 4, 2},
                          {-7, 1, 4, -2}, {-5, 1, 4, -1}, {1, 1, 0, -1},  {1 << 30, 8, 4, -1}, {0, 5, 3, 0}};
    for (const Case& c : cases) EXPECT_EQ(dlg::mul_div(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnits, PixelsFromDialogUnits) {
    // With these units a width is cx * 6 / 4 and a height cy * 13 / 8, rounded as above: 50 gives
    // 75, and 14 gives 22.75, so 23.
    const dlg::BaseUnits units{6, 13};
    struct Case {
        int cx, cy, px, py;
    };
    // The sizes the program's templates use.
    const Case cases[] = {{286, 240, 429, 390}, {272, 42, 408, 68}, {50, 14, 75, 23}, {300, 275, 450, 447},
                          {1, 1, 2, 2},         {0, 0, 0, 0},       {-4, -8, -6, -13}};
    for (const Case& c : cases) {
        EXPECT_EQ(dlg::horizontal_pixels(c.cx, units), c.px) << c.cx;
        EXPECT_EQ(dlg::vertical_pixels(c.cy, units), c.py) << c.cy;
    }
}

TEST(DialogUnits, TemplateFontsGiveTheirBaseUnits) {
    struct Case {
        const char* face;
        WORD points;
        dlg::BaseUnits expected;
    };
    const Case cases[] = {{"MS Sans Serif", 8, {6, 13}}, {"Tahoma", 8, {6, 13}}, {"ms sans serif", 8, {6, 13}}};
    for (const Case& c : cases) {
        const dlg::DialogFont font = dlg::dialog_font({c.points, 400, false, 1, c.face});
        ASSERT_TRUE(font.font) << c.face;
        EXPECT_EQ(font.units, c.expected) << c.face;
        // The units handed out with the font must agree with a fresh measurement of that font.
        EXPECT_EQ(dlg::measure_base_units(font.font), c.expected) << c.face;
    }
    // Bigger type, bigger units.
    const dlg::DialogFont large = dlg::dialog_font({12, 400, false, 1, "MS Sans Serif"});
    EXPECT_GT(large.units.x, 6);
    EXPECT_GT(large.units.y, 13);
}

TEST(DialogUnits, EqualFontRequestsShareOneFont) {
    const HFONT a = dlg::dialog_font({8, 400, false, 1, "Tahoma"}).font;
    EXPECT_EQ(dlg::dialog_font({8, 400, false, 1, "TAHOMA"}).font, a);
    EXPECT_NE(dlg::dialog_font({8, 700, false, 1, "Tahoma"}).font, a);
    // A point size of 0x7FFF selects the message font, whatever face is asked for.
    EXPECT_EQ(dlg::dialog_font({0x7FFF, 0, false, 1, "whatever"}).font, dlg::message_font().font);
    // Names that differ only past what a font keeps (31 characters) are one font.
    const std::string long_face = "Tahoma" + std::string(25, '_');
    // "Tahoma" and 25 underscores make exactly 31 characters, so the x run and the y both fall
    // past the limit.
    EXPECT_EQ(dlg::dialog_font({8, 400, false, 1, long_face + std::string(1000, 'x')}).font,
              dlg::dialog_font({8, 400, false, 1, long_face + "y"}).font);
}

TEST(DialogUnits, DefaultBaseUnitsComeFromTheSystemFont) {
    const LONG units = GetDialogBaseUnits();
    const dlg::BaseUnits system = dlg::measure_base_units(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    // The low word carries the horizontal unit and the high word the vertical one.
    EXPECT_EQ(LOWORD(units), system.x);
    EXPECT_EQ(HIWORD(units), system.y);
    EXPECT_GT(system.x, 0);
}
