// DrawText's layout against a made-up measure, so every width below is known exactly.
#include "gdi/text/text_layout.h"

#include <platform/win32/text.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using platform::gdi::text::Box;
using platform::gdi::text::Layout;
using platform::gdi::text::Span;

// Every letter 10 px, except the ones chosen to make widths distinguishable.
class FixedMeasure final : public platform::gdi::text::Measure {
public:
    // The width depends on the character alone, so a line's width is a plain sum: "aaa bbb" is 30
    // + 5 + 30 = 65. The ampersand falls under the default and counts 10 when it is shown.
    int advance(char32_t c) const override {
        switch (c) {
        case U' ': return 5;
        case U'.': return 3;
        case U'i': return 4;
        case U'W': return 14;
        default: return 10;
        }
    }
    // Lines are stacked at this distance, so two lines make a height of 32.
    int line_height() const override { return 16; }
};

// Each byte becomes one code point, with no UTF-8 decoding, so test texts must stay within ASCII.
std::u32string u32(std::string_view s) { return {s.begin(), s.end()}; }

Layout lay_out(std::string_view text, Box rect, unsigned format) {
    const std::u32string chars = u32(text);
    return platform::gdi::text::lay_out(chars, rect, format, FixedMeasure{});
}

std::string joined(const Layout& layout) {
    std::string out;
    for (const auto& line : layout.lines) {
        // An empty line between two others shows as two bars, as in "a||b". An empty first line
        // leaves no mark, because nothing has been written yet when the next line starts.
        if (!out.empty()) out += '|';
        for (char32_t c : line.chars) out += static_cast<char>(c);
    }
    return out;
}

struct LinesCase {
    const char* text;
    int width;
    unsigned format;
    const char* lines;  // '|' between lines
};

class TextLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextLines, BreakWhereThePlatformDoes) {
    const auto& c = GetParam();
    EXPECT_EQ(joined(lay_out(c.text, {0, 0, c.width, 200}, c.format)), c.lines) << c.text;
}

// Three spaces make "aaa   bbb" 75 px wide, so at 65 the line breaks there and loses all of them,
// while "bbb ccc" just fits. A carriage return with its line feed counts as one break. With
// DT_SINGLELINE the line feed vanishes and wrapping is off, so 75 px of text stay on one line in a
// box of 40.
INSTANTIATE_TEST_SUITE_P(
    Layout, TextLines,
    ::testing::Values(
        // "aaa bbb" is 65 px: it fits at 65 and breaks at 64, losing the space.
        LinesCase{"aaa bbb", 65, DT_WORDBREAK, "aaa bbb"},
        LinesCase{"aaa bbb", 64, DT_WORDBREAK, "aaa|bbb"},
        LinesCase{"aaa   bbb ccc", 65, DT_WORDBREAK, "aaa|bbb ccc"},
        LinesCase{"aaaaaaaa bb", 30, DT_WORDBREAK, "aaaaaaaa|bb"},  // over-wide word kept whole
        LinesCase{"bb aaaaaaaa", 30, DT_WORDBREAK, "bb|aaaaaaaa"},
        LinesCase{"aaa    ", 32, DT_WORDBREAK, "aaa"},  // trailing spaces that overflow go
        LinesCase{"a\nb", 100, 0, "a|b"},
        LinesCase{"a\r\nb\rc", 100, 0, "a|b|c"},
        LinesCase{"a\n\nb", 100, 0, "a||b"},
        LinesCase{"a\n", 100, 0, "a"},  // a final break opens no line
        LinesCase{"aaa bbb\nc", 40, DT_WORDBREAK, "aaa|bbb|c"},
        LinesCase{"aaa bbb\nc", 40, DT_WORDBREAK | DT_SINGLELINE, "aaa bbbc"},
        LinesCase{"aaa bbb", 10, 0, "aaa bbb"}));  // no wrapping without DT_WORDBREAK

// An underline is given as a start and a width, not as a start and an end: the second one in
// "&a&b" is {10, 10}.
struct PrefixCase {
    const char* text;
    unsigned format;
    const char* shown;
    std::vector<Span> underlines;
};

class TextPrefixes : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(TextPrefixes, MarkTheRightLetter) {
    const auto& c = GetParam();
    // At 500 px nothing wraps, so the prefix rules are seen by themselves.
    const Layout layout = lay_out(c.text, {0, 0, 500, 100}, c.format);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(joined(layout), c.shown) << c.text;
    EXPECT_EQ(layout.lines[0].underlines, c.underlines) << c.text;
}

// In "Ex&it" the two letters before the mark take 20 px and the i is 4 wide, giving {20, 4}. In
// "a&&&b" the first two ampersands make one visible character and the third marks the b, which
// starts at 20. A mark at the very end has no letter and disappears. DT_NOPREFIX shows the
// ampersand as text, while DT_HIDEPREFIX removes it and draws no underline.
INSTANTIATE_TEST_SUITE_P(
    Layout, TextPrefixes,
    ::testing::Values(PrefixCase{"&File", 0, "File", {{0, 10}}},
                      PrefixCase{"Ex&it", 0, "Exit", {{20, 4}}},
                      PrefixCase{"a&&b", 0, "a&b", {}},
                      PrefixCase{"a&&&b", 0, "a&b", {{20, 10}}},
                      PrefixCase{"ab&", 0, "ab", {}},
                      PrefixCase{"&a&b", 0, "ab", {{0, 10}, {10, 10}}},
                      PrefixCase{"&File", DT_NOPREFIX, "&File", {}},
                      PrefixCase{"&File", DT_HIDEPREFIX, "File", {}}));

TEST(TextLayout, PrefixCharactersAreNotMeasured) {
    EXPECT_EQ(lay_out("&File", {0, 0, 500, 100}, DT_CALCRECT).bounds.right, 34);  // F l e 10, i 4
    // The pair counts as one visible ampersand: 10 + 10 + 10.
    EXPECT_EQ(lay_out("a&&b", {0, 0, 500, 100}, DT_CALCRECT).bounds.right, 30);
}

struct AlignCase {
    unsigned format;
    int x, y, result;
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

// "abc" is 30 px wide and 16 high in a 100 x 50 box at (10, 20).
TEST_P(TextAlignment, PlacesTheLine) {
    const auto& c = GetParam();
    const Layout layout = lay_out("abc", {10, 20, 110, 70}, c.format);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].x, c.x);
    EXPECT_EQ(layout.lines[0].y, c.y);
    // The result runs from the top of the box to the bottom of the text, not just over the text's
    // height: a line centred at 37 gives 37 + 16 - 20 = 33.
    EXPECT_EQ(layout.result, c.result);
}

// Centring gives 10 + (100 - 30) / 2 = 45 across and 20 + (50 - 16) / 2 = 37 down. Right alignment
// gives 110 - 30 = 80 and bottom alignment 70 - 16 = 54.
INSTANTIATE_TEST_SUITE_P(
    Layout, TextAlignment,
    ::testing::Values(AlignCase{DT_LEFT, 10, 20, 16}, AlignCase{DT_CENTER, 45, 20, 16},
                      AlignCase{DT_RIGHT, 80, 20, 16},
                      AlignCase{DT_SINGLELINE | DT_VCENTER, 10, 37, 33},
                      AlignCase{DT_SINGLELINE | DT_BOTTOM, 10, 54, 50},
                      AlignCase{DT_VCENTER, 10, 20, 16},  // only on a single line
                      AlignCase{DT_BOTTOM, 10, 20, 16}));

TEST(TextLayout, CentresEveryLineOnItsOwn) {
    const Layout layout = lay_out("aaaa\nb", {0, 0, 100, 100}, DT_CENTER);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The lines are 40 and 10 px wide, so the space left of them is (100 - 40) / 2 and (100 - 10)
    // / 2.
    EXPECT_EQ(layout.lines[0].x, 30);
    EXPECT_EQ(layout.lines[1].x, 45);
}

TEST(TextLayout, CalcRectKeepsTopLeftAndCoversTheWidestLine) {
    // The box is 90 px wide. "aaa bbbbb" takes 85, and the next word with its space would make
    // 110.
    const Layout wrapped = lay_out("aaa bbbbb cc", {5, 7, 95, 100}, DT_WORDBREAK | DT_CENTER);
    EXPECT_EQ(joined(wrapped), "aaa bbbbb|cc");
    // The bounds start at the box's own left edge even though DT_CENTER places the lines further
    // in.
    EXPECT_EQ(wrapped.bounds, (Box{5, 7, 5 + 85, 7 + 32}));
    EXPECT_EQ(wrapped.result, 32);

    // A word wider than the box widens the rectangle.
    EXPECT_EQ(lay_out("aaaaaaaa", {0, 0, 30, 10}, DT_WORDBREAK).bounds, (Box{0, 0, 80, 16}));
    // Empty text has no lines, so the rectangle shrinks to its top left corner.
    EXPECT_EQ(lay_out("", {3, 4, 30, 10}, 0).bounds, (Box{3, 4, 3, 4}));
    EXPECT_EQ(lay_out("", {3, 4, 30, 10}, 0).result, 0);
}

TEST(TextLayout, EllipsisKeepsTheLineInsideTheBox) {
    // The dots take 9 px. At 5 they do not fit and are shown all the same, with no letters; at 59
    // five letters fit exactly; at 60 there are still five, as a sixth would need 69.
    for (int width : {5, 9, 20, 45, 59, 60}) {
        const Layout layout = lay_out("abcdefgh", {0, 0, width, 20}, DT_SINGLELINE | DT_END_ELLIPSIS);
        const std::string shown = joined(layout);
        const int letters = static_cast<int>(shown.size()) - 3;
        EXPECT_TRUE(shown.ends_with("...")) << width;
        EXPECT_EQ(layout.lines[0].width, letters * 10 + 9);
        // As many letters as fit beside the dots, and none fewer.
        EXPECT_LE(layout.lines[0].width, std::max(width, 9)) << width;
        // One more letter would pass the edge: at 45 three letters make 39, and a fourth 49.
        EXPECT_GT(layout.lines[0].width + 10, width) << width;
    }
    // Text that fills the box exactly is left uncut, although the flag is set.
    EXPECT_EQ(joined(lay_out("abcdefgh", {0, 0, 80, 20}, DT_END_ELLIPSIS)), "abcdefgh");
}

TEST(TextLayout, EllipsisDropsTheUnderlineOfACutLetter) {
    // Three letters and the dots take 39 of the 40 px, so the marked f is cut and its underline
    // must go with it.
    const Layout layout = lay_out("abcde&f", {0, 0, 40, 20}, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(joined(layout), "abc...");
    EXPECT_TRUE(layout.lines[0].underlines.empty());
}

} // namespace
