// The tip window's size and pixels for a text.
#include <gtest/gtest.h>

#include <platform/win32.h>

#include "gdi/canvas.h"
#include "user/controls/tooltip_paint.h"

namespace {

using platform::user::TipLook;

// Checks how a tip is measured and drawn, with no window involved. look builds the description,
// tip_size turns it into a size, and the paint tests make a canvas of exactly that size for
// paint_tip, so the canvas corners are the corners of the tip.
constexpr COLORREF back = RGB(255, 255, 225), fore = RGB(0, 0, 0);

// A max_width of -1 sets no limit, which keeps the text on one line.
TipLook look(std::string text, int max_width = -1, bool balloon = false) {
    TipLook l;
    l.text = std::move(text);
    l.background = back;
    l.text_colour = fore;
    l.max_width = max_width;
    l.balloon = balloon;
    return l;
}

TEST(TipSize, OneLineUnlessAMaximumWidthWraps) {
    const std::string text = "A tip long enough to wrap at a narrow maximum width";
    const SIZE one_line = platform::user::tip_size(look(text));
    const SIZE wrapped = platform::user::tip_size(look(text, 100));
    EXPECT_GT(one_line.cx, 200);
    EXPECT_LE(wrapped.cx, 100 + 6);
    // The 4 pixels stand for the space around the text, so line heights are compared: a 17 pixel
    // tip has a 13 pixel line, and three lines need at least 39.
    EXPECT_GE(wrapped.cy, 3 * (one_line.cy - 4));
    // A short text is as narrow as itself, whatever the maximum.
    EXPECT_EQ(platform::user::tip_size(look("Hi", 400)).cx, platform::user::tip_size(look("Hi")).cx);
}

TEST(TipSize, AmpersandsAreDroppedUnlessNoPrefix) {
    TipLook stripped = look("&&&&&&&&");
    // The two looks differ in no_prefix alone, so extra width can come only from ampersands that
    // were kept.
    TipLook literal = stripped;
    literal.no_prefix = true;
    EXPECT_GT(platform::user::tip_size(literal).cx, platform::user::tip_size(stripped).cx);
    EXPECT_EQ(platform::user::tip_size(look("&Save")).cx, platform::user::tip_size(look("Save")).cx);
}

TEST(TipPaint, PlainTipHasAFrameAroundItsColour) {
    const TipLook l = look("Tip");
    const SIZE size = platform::user::tip_size(l);
    gdi_test::Canvas canvas(size.cx, size.cy);
    platform::user::paint_tip(canvas.dc(), size, l);
    EXPECT_EQ(canvas.at(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(canvas.at(size.cx - 1, size.cy - 1), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(canvas.at(1, 1), back);
    int ink = 0;  // dark, if smoothed, pixels of the text
    // Skips the outermost pixels, since the frame may be dark as well. Green separates the two
    // colours, at 255 in the background and 0 in the text.
    for (int y = 1; y < size.cy - 1; ++y)
        for (int x = 1; x < size.cx - 1; ++x) ink += GetGValue(canvas.at(x, y)) < 64;
    EXPECT_GT(ink, 5);
}

TEST(TipPaint, BalloonHasRoundedCornersAndRoomInside) {
    const TipLook l = look("Tip", -1, true);
    const SIZE size = platform::user::tip_size(l);
    EXPECT_GT(size.cx, platform::user::tip_size(look("Tip")).cx + 8);
    gdi_test::Canvas canvas(size.cx, size.cy);
    // A colour the tip does not use, so untouched pixels can be recognised.
    canvas.fill(RGB(9, 9, 9));
    platform::user::paint_tip(canvas.dc(), size, l);
    EXPECT_EQ(canvas.at(0, 0), RGB(9, 9, 9));  // outside the cut corner
    EXPECT_EQ(canvas.at(size.cx - 1, size.cy - 1), RGB(9, 9, 9));
    EXPECT_EQ(canvas.at(size.cx / 2, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(canvas.at(0, size.cy / 2), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(canvas.at(4, 4), back);
}

} // namespace
