// The pixels of each STATIC kind, drawn into a memory DC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <platform/win32.h>
#include <platform/win32/controls.h>

#include "gdi/canvas.h"
#include "user/controls/static_paint.h"

namespace {

using gdi_test::Canvas;
using platform::user::paint_static;
using platform::user::StaticLook;

// Paints STATIC looks into a small memory canvas through paint_static and reads the pixels back. A
// pixel's colour tells who drew it: marker is untouched canvas, parent_face is the brush and ink
// is the text. Tests read single pixels or take the bounding box of one colour with extent_of. A
// test that paints again first refills the canvas with marker, or pixels of the earlier picture
// could be counted in the later one.
constexpr COLORREF marker = RGB(10, 200, 30);     // what was there before
constexpr COLORREF parent_face = RGB(200, 0, 0);  // the parent's brush
constexpr COLORREF ink = RGB(0, 0, 160);          // the parent's text colour
constexpr int W = 120, H = 40;

COLORREF sys(int index) { return GetSysColor(index); }

struct Box {
    // The start values are inside out, so the first matching pixel replaces all four. With no
    // match right stays -1, which is what empty() tests.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

Box extent_of(const Canvas& c, COLORREF colour) {
    Box box;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (c.at(x, y) == colour) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom are exclusive: a lone pixel at x = 5 gives left 5 and right 6,
                // a width of 1.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

class StaticPaint : public ::testing::Test {
protected:
    StaticPaint() : canvas(W, H) {
        canvas.fill(marker);
        // Text colour and background mode travel in the DC, as a parent sets them when it answers
        // WM_CTLCOLORSTATIC. An opaque mode would fill the character cells and hide the brush
        // behind the text.
        SetTextColor(canvas.dc(), ink);
        SetBkMode(canvas.dc(), TRANSPARENT);
    }
    ~StaticPaint() override { DeleteObject(brush); }

    void paint(const StaticLook& look) {
        const RECT client{0, 0, W, H};
        paint_static(canvas.dc(), client, look, brush);
    }

    Canvas canvas;
    HBRUSH brush = CreateSolidBrush(parent_face);
};

struct ShapeCase {
    DWORD type;
    // An index for GetSysColor, not a colour, so the expected value follows the machine's scheme.
    int colour;
    bool filled;
    const char* name;
};

class StaticShapes : public StaticPaint, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(StaticShapes, FramesAndRectanglesUseTheirSystemColour) {
    const ShapeCase c = GetParam();
    paint(StaticLook{c.type, true, "ignored", nullptr, nullptr, nullptr});
    const COLORREF colour = sys(c.colour);
    // Four corners and the middles of the top and left edges. W - 1 and H - 1 are the last pixels
    // inside the client rectangle, whose right and bottom are exclusive. The first pair names its
    // type so that the bare braces after it can convert.
    for (const auto& [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {W / 2, 0}, {0, H / 2}})
        EXPECT_EQ(canvas.at(x, y), colour) << c.name << " at " << x << "," << y;
    // Frames leave the inside alone; the parent's brush is never used.
    EXPECT_EQ(canvas.at(W / 2, H / 2), c.filled ? colour : marker) << c.name;
    // One pixel in from the corner is already untouched for a frame, so its line is one pixel
    // thick.
    EXPECT_EQ(canvas.at(1, 1), c.filled ? colour : marker) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StaticShapes, ::testing::Values(
        ShapeCase{SS_BLACKFRAME, COLOR_WINDOWFRAME, false, "SS_BLACKFRAME"},
        ShapeCase{SS_GRAYFRAME, COLOR_BACKGROUND, false, "SS_GRAYFRAME"},
        ShapeCase{SS_WHITEFRAME, COLOR_WINDOW, false, "SS_WHITEFRAME"},
        ShapeCase{SS_BLACKRECT, COLOR_WINDOWFRAME, true, "SS_BLACKRECT"},
        ShapeCase{SS_GRAYRECT, COLOR_BACKGROUND, true, "SS_GRAYRECT"},
        ShapeCase{SS_WHITERECT, COLOR_WINDOW, true, "SS_WHITERECT"}));

TEST_F(StaticPaint, EtchedFrameIsShadowOverHighlight) {
    paint(StaticLook{SS_ETCHEDFRAME, true, "", nullptr, nullptr, nullptr});
    EXPECT_EQ(canvas.at(0, 0), sys(COLOR_3DSHADOW));
    // The highlight line lies one pixel inside the shadow line.
    EXPECT_EQ(canvas.at(1, 1), sys(COLOR_3DHILIGHT));
    EXPECT_EQ(canvas.at(W / 2, H / 2), marker);
}

struct AlignCase {
    DWORD style;
    const char* name;
};

class StaticAlignment : public StaticPaint, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(StaticAlignment, TextSitsWhereTheStyleSays) {
    const AlignCase c = GetParam();
    paint(StaticLook{c.style, true, "Wide", nullptr, nullptr, nullptr});
    const Box box = extent_of(canvas, ink);
    // Stops here because an empty box still holds its start values, and the comparisons below
    // would mean nothing.
    ASSERT_FALSE(box.empty()) << c.name;
    // The parent's brush fills everything the text does not cover.
    EXPECT_EQ(canvas.at(W - 1, H - 1), parent_face) << c.name;
    // The mask removes SS_CENTERIMAGE, so SS_CENTER | SS_CENTERIMAGE still reaches the SS_CENTER
    // case. SS_SIMPLE and SS_LEFTNOWORDWRAP match no case and get just the fill and vertical
    // checks.
    switch (c.style & SS_TYPEMASK) {
    case SS_LEFT: EXPECT_LT(box.left, 4) << c.name; break;
    case SS_RIGHT: EXPECT_GT(box.right, W - 4) << c.name; break;
    // Compares the two side gaps: text from 45 to 75 leaves 45 on the left and 120 - 75 = 45 on
    // the right. Two pixels are allowed for rounding and glyph spacing.
    case SS_CENTER: EXPECT_LE(std::abs(box.left - (W - box.right)), 2) << c.name; break;
    }
    if (c.style & SS_CENTERIMAGE)
        EXPECT_LE(std::abs(box.top - (H - box.bottom)), 4) << c.name;
    else
        EXPECT_LT(box.top, H / 2 - 4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StaticAlignment, ::testing::Values(
        AlignCase{SS_LEFT, "SS_LEFT"}, AlignCase{SS_CENTER, "SS_CENTER"}, AlignCase{SS_RIGHT, "SS_RIGHT"},
        AlignCase{SS_SIMPLE, "SS_SIMPLE"}, AlignCase{SS_LEFTNOWORDWRAP, "SS_LEFTNOWORDWRAP"},
        AlignCase{SS_CENTER | SS_CENTERIMAGE, "SS_CENTER|SS_CENTERIMAGE"},
        AlignCase{SS_RIGHT | SS_CENTERIMAGE, "SS_RIGHT|SS_CENTERIMAGE"}));

TEST_F(StaticPaint, WordWrapIsTheDefaultButNotForNoWordWrap) {
    const std::string text = "one two three four five six seven";
    paint(StaticLook{SS_LEFT, true, text, nullptr, nullptr, nullptr});
    const Box wrapped = extent_of(canvas, ink);
    // Without this the wrapped lines would still be there and would enlarge the second box.
    canvas.fill(marker);
    paint(StaticLook{SS_LEFTNOWORDWRAP, true, text, nullptr, nullptr, nullptr});
    const Box single = extent_of(canvas, ink);
    EXPECT_GT(wrapped.bottom - wrapped.top, single.bottom - single.top);
    EXPECT_GE(single.right, W - 3);  // runs to the edge rather than wrapping
}

TEST_F(StaticPaint, NoPrefixShowsTheAmpersand) {
    paint(StaticLook{SS_LEFT, true, "&x", nullptr, nullptr, nullptr});
    const Box mnemonic = extent_of(canvas, ink);
    canvas.fill(marker);
    paint(StaticLook{SS_LEFT | SS_NOPREFIX, true, "&x", nullptr, nullptr, nullptr});
    const Box literal = extent_of(canvas, ink);
    // The literal text is wider by a whole ampersand glyph, so more than 3 pixels are asked for,
    // beyond rounding.
    EXPECT_GT(literal.right - literal.left, mnemonic.right - mnemonic.left + 3);
}

TEST_F(StaticPaint, DisabledTextIsEmbossed) {
    // The second field is the enabled state. A disabled text is drawn twice and never in the
    // parent's ink: a highlight copy sits one pixel right of and below the shadow copy, so the far
    // edges differ by exactly 1.
    paint(StaticLook{SS_LEFT, false, "Disabled", nullptr, nullptr, nullptr});
    EXPECT_TRUE(extent_of(canvas, ink).empty());
    const Box dark = extent_of(canvas, sys(COLOR_3DSHADOW));
    const Box light = extent_of(canvas, sys(COLOR_3DHILIGHT));
    ASSERT_FALSE(dark.empty());
    ASSERT_FALSE(light.empty());
    EXPECT_EQ(light.right, dark.right + 1);
    EXPECT_EQ(light.bottom, dark.bottom + 1);
}

// An 8 x 8 icon of one opaque colour.
HICON solid_icon(COLORREF colour) {
    Canvas image(8, 8);
    image.fill(colour);
    const HBITMAP mask = CreateBitmap(8, 8, 1, 1, nullptr);  // all 0: opaque everywhere
    ICONINFO info{TRUE, 0, 0, mask, image.bitmap()};
    // CreateIconIndirect copies both bitmaps, so the mask can be deleted at once and the canvas
    // may go out of scope. The caller destroys the icon.
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    return icon;
}

TEST_F(StaticPaint, IconAtTheCornerOrCentred) {
    const HICON icon = solid_icon(RGB(250, 250, 0));
    paint(StaticLook{SS_ICON, true, "", nullptr, icon, nullptr});
    Box box = extent_of(canvas, RGB(250, 250, 0));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 8);
    EXPECT_EQ(canvas.at(W - 1, H - 1), parent_face);

    canvas.fill(marker);
    paint(StaticLook{SS_ICON | SS_CENTERIMAGE, true, "", nullptr, icon, nullptr});
    box = extent_of(canvas, RGB(250, 250, 0));
    // (120 - 8) / 2 = 56 across and (40 - 8) / 2 = 16 down.
    EXPECT_EQ(box.left, (W - 8) / 2);
    EXPECT_EQ(box.top, (H - 8) / 2);

    canvas.fill(marker);
    // A disabled icon loses its own colour and shows up in the shadow colour instead.
    paint(StaticLook{SS_ICON, false, "", nullptr, icon, nullptr});
    EXPECT_TRUE(extent_of(canvas, RGB(250, 250, 0)).empty());
    EXPECT_FALSE(extent_of(canvas, sys(COLOR_3DSHADOW)).empty());
    DestroyIcon(icon);
}

TEST_F(StaticPaint, BitmapIsCopied) {
    Canvas image(5, 3);
    image.fill(RGB(1, 2, 3));
    SelectObject(image.dc(), GetStockObject(BLACK_PEN));  // the bitmap must be free to select
    HBITMAP bitmap = CreateBitmap(5, 3, 1, 32, nullptr);
    {
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        BitBlt(dc, 0, 0, 5, 3, image.dc(), 0, 0, SRCCOPY);
        // A bitmap can be selected into one DC at a time, so it is released here before
        // paint_static is given it.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    paint(StaticLook{SS_BITMAP, true, "", nullptr, nullptr, bitmap});
    const Box box = extent_of(canvas, RGB(1, 2, 3));
    // The box keeps the source's 5 by 3, so the bitmap was not stretched to the client area.
    EXPECT_EQ(box.right - box.left, 5);
    EXPECT_EQ(box.bottom - box.top, 3);
    DeleteObject(bitmap);
}

} // namespace
