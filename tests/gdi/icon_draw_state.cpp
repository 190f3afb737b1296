// DrawStateA: images as they are, embossed when disabled, as a silhouette in DSS_MONO.
#include "icon_canvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace icon_test;

// Tests that compare disabled drawing with shadow and highlight hold only while the system colours
// COLOR_3DSHADOW and COLOR_3DHILIGHT have these values, so a test that changes the scheme has to
// put it back. Canvases start out in face, which differs from the other three, so an untouched
// pixel can be told from a painted one.
constexpr COLORREF face = RGB(192, 192, 192);
constexpr COLORREF shadow = RGB(128, 128, 128);
constexpr COLORREF highlight = RGB(255, 255, 255);
constexpr COLORREF green = RGB(0, 160, 0);

// The picture: an L of ink in a 5x5 image; everything else is white (blank).
bool ink(int x, int y) { return (x == 1 && y >= 1 && y <= 3) || (y == 3 && x >= 1 && x <= 3); }
// Answers blank for offsets off the image, which embossed() asks about: its offset (-1, -1) leads
// to a query for (-2, -2).
bool ink_at(int x, int y) { return x >= 0 && y >= 0 && x < 5 && y < 5 && ink(x, y); }

// What the emboss leaves at destination offset (dx, dy) from the image's origin: shadow on
// the ink, highlight on the ink moved by (1, 1) where no shadow lies, the background elsewhere.
COLORREF embossed(int dx, int dy, COLORREF background) {
    // Shadow is tested first because the two layers overlap. Offset (2, 3) is ink and is also ink
    // (1, 2) moved by one, and it must come out as shadow; (2, 2) is only the moved (1, 1) and
    // comes out as highlight.
    if (ink_at(dx, dy)) return shadow;
    if (ink_at(dx - 1, dy - 1)) return highlight;
    return background;
}

// (x, y) is where the image's origin was drawn. The scan covers offsets -1 to 6, so it also
// catches paint spilled around the 5x5 image; the canvas must reach from x - 1 to x + 6, and
// likewise in y. A failed ASSERT_EQ leaves this helper only, so the calling test still goes on to
// free its handle.
void expect_embossed(const Canvas& canvas, int x, int y) {
    for (int j = -1; j < 7; ++j)
        for (int i = -1; i < 7; ++i)
            ASSERT_EQ(canvas.at(x + i, y + j), embossed(i, j, face)) << i << "," << j;
}

TEST(DrawStateDisabled, BitmapInkIsEmbossed) {
    // Any non-white colour is ink, so a coloured picture embosses like a black one.
    HBITMAP bitmap = painted_bitmap(5, 5, [](int x, int y) { return ink(x, y) ? green : white; });
    Canvas canvas(12, 12, face);
    ASSERT_TRUE(DrawStateA(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 3, 2,
                           5, 5, DST_BITMAP | DSS_DISABLED));
    expect_embossed(canvas, 3, 2);
    DeleteObject(bitmap);
}

// The transparent pixels have black colour bits, which would count as ink if the mask were
// ignored. A white mask keeps what lies below and XOR with black changes nothing, so they end up
// blank.
TEST(DrawStateDisabled, IconTransparencyIsBlank) {
    // Transparent pixels land on white and so stay blank; opaque ones are ink.
    HICON icon = make_icon(5, 5, [](int x, int y) { return ink(x, y) ? black : white; },
                           [](int x, int y) { return ink(x, y) ? RGB(30, 60, 90) : black; });
    Canvas canvas(12, 12, face);
    ASSERT_TRUE(DrawStateA(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 4, 4,
                           0, 0, DST_ICON | DSS_DISABLED));
    expect_embossed(canvas, 4, 4);
    DestroyIcon(icon);
}

TEST(DrawStateDisabled, FollowsTheSystemColours) {
    const INT indexes[] = {COLOR_3DSHADOW, COLOR_3DHILIGHT};
    const COLORREF scheme[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    // Read before SetSysColors replaces them; afterwards the old values could no longer be asked
    // for.
    const COLORREF saved[] = {GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT)};
    ASSERT_TRUE(SetSysColors(2, indexes, scheme));
    HBITMAP bitmap = painted_bitmap(5, 5, [](int x, int y) { return ink(x, y) ? black : white; });
    Canvas canvas(8, 8, face);
    DrawStateA(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 0, 0, 0, 0,
               DST_BITMAP | DSS_DISABLED);
    // The scheme is restored before any expectation runs, and the drawing above is not wrapped in
    // an ASSERT, since an early return there would leave the altered colours to later tests.
    SetSysColors(2, indexes, saved);
    // (1, 1) is ink and takes the new shadow; (2, 2) is that pixel moved by one, with no ink of
    // its own, and takes the new highlight.
    EXPECT_EQ(canvas.at(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(canvas.at(2, 2), RGB(4, 5, 6));
    DeleteObject(bitmap);
}

TEST(DrawStateMono, PaintsTheInkWithTheBrush) {
    HBITMAP bitmap = painted_bitmap(5, 5, [](int x, int y) { return ink(x, y) ? green : white; });
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    Canvas canvas(6, 6, face);
    // The brush argument supplies the colour, so the green of the bitmap must not appear. A width
    // and height of 0 stand for the bitmap's own 5x5.
    ASSERT_TRUE(DrawStateA(canvas.dc(), brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 0, 0,
                           0, 0, DST_BITMAP | DSS_MONO));
    // Blank pixels must keep the face colour instead of turning white, and column and row 5 lie
    // past the bitmap, so they must stay untouched.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(canvas.at(x, y), ink_at(x, y) ? RGB(0, 0, 255) : face) << x << "," << y;
    DeleteObject(brush);
    DeleteObject(bitmap);
}

TEST(DrawStateNormal, BitmapIsCopiedWithinTheGivenSize) {
    HBITMAP bitmap = painted_bitmap(5, 5, [](int x, int y) { return ink(x, y) ? green : white; });
    Canvas canvas(8, 8, face);
    ASSERT_TRUE(DrawStateA(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 1, 1,
                           2, 5, DST_BITMAP));
    // Drawn at (1, 1), this is bitmap pixel (1, 1), which is ink. The next check is bitmap pixel
    // (0, 0): without a state flag, blank pixels are copied as white over the face.
    EXPECT_EQ(canvas.at(2, 2), green);
    EXPECT_EQ(canvas.at(1, 1), white);
    EXPECT_EQ(canvas.at(3, 4), face);  // column 2 of the bitmap lies outside cx = 2
    DeleteObject(bitmap);
}

TEST(DrawStateNormal, IconKeepsItsSizeAndIsBoundedByCxCy) {
    HICON icon = make_icon(4, 4, [](int, int) { return black; }, [](int, int) { return green; });
    Canvas canvas(8, 8, face);
    // With cx = 2 and cy = 8 at (2, 2), the 4x4 icon may cover columns 2 and 3 and rows 2 to 5,
    // which makes (3, 5) the last painted pixel.
    ASSERT_TRUE(DrawStateA(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 2, 2,
                           2, 8, DST_ICON));
    EXPECT_EQ(canvas.at(3, 5), green);
    EXPECT_EQ(canvas.at(4, 2), face);
    EXPECT_EQ(canvas.at(3, 6), face);  // drawn at its own 4 rows, not stretched to 8
    DestroyIcon(icon);
}

TEST(DrawStateNormal, ComplexImageDrawsAtTheGivenOrigin) {
    struct Seen {
        int cx = 0, cy = 0;
        LPARAM data = 0;
        WPARAM extra = 0;
    };
    // Static because the callback is passed as a plain function pointer: a lambda that captured a
    // local could not be converted to one.
    static Seen seen;
    auto callback = [](HDC hdc, LPARAM data, WPARAM extra, int cx, int cy) -> BOOL {
        seen = Seen{cx, cy, data, extra};
        // Drawn at the callback's own (0, 0) but expected at (3, 4) on the canvas, which shows
        // that the origin was moved for the call.
        SetPixel(hdc, 0, 0, RGB(0, 0, 255));
        return TRUE;
    };
    Canvas canvas(8, 8, face);
    // 77 and 88 are arbitrary numbers: for DST_COMPLEX they only have to reach the callback
    // unchanged.
    ASSERT_TRUE(DrawStateA(canvas.dc(), nullptr, callback, 77, 88, 3, 4, 2, 2, DST_COMPLEX));
    EXPECT_EQ(canvas.at(3, 4), RGB(0, 0, 255));
    EXPECT_EQ(seen.cx, 2);
    EXPECT_EQ(seen.data, 77);
    EXPECT_EQ(seen.extra, 88u);
    // The DC's origin is put back afterwards.
    SetPixel(canvas.dc(), 0, 0, green);
    // Had the origin stayed shifted, the SetPixel above would have landed on (3, 4).
    EXPECT_EQ(canvas.at(0, 0), green);
}

// The bounding box of the pixels that differ from the background.
RECT ink_box(const Canvas& canvas, COLORREF background) {
    // Starts inside out, so the first differing pixel sets all four sides. If none differs, right
    // and bottom stay at -1.
    RECT box{canvas.width(), canvas.height(), -1, -1};
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive: a single pixel at (3, 5) gives the box 3, 5, 4,
                // 6.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

TEST(DrawStateText, DisabledTextIsEmbossedInTheTwoColours) {
    Canvas canvas(120, 30, face);
    SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    const char text[] = "Disabled";
    // The 0 after the text pointer is the length and makes DrawStateA take the string as
    // null-terminated.
    ASSERT_TRUE(DrawStateA(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 10, 5,
                           0, 0, DST_TEXT | DSS_DISABLED));
    int shadows = 0, highlights = 0, others = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            const COLORREF c = canvas.at(x, y);
            shadows += c == shadow;
            highlights += c == highlight;
            others += c != shadow && c != highlight && c != face;
        }
    // The minimum counts are loose because the exact number depends on the font's glyphs. The
    // highlight bound is lower, as shadow hides part of that layer.
    EXPECT_GT(shadows, 20);
    EXPECT_GT(highlights, 5);
    EXPECT_EQ(others, 0);
    const RECT box = ink_box(canvas, face);
    EXPECT_GE(box.left, 10);
    EXPECT_GE(box.top, 5);
}

TEST(DrawStateText, PrefixTextHidesTheAmpersand) {
    const char text[] = "&&&W";
    int right[2];
    const UINT types[2] = {DST_TEXT, DST_PREFIXTEXT};
    for (int i = 0; i < 2; ++i) {
        // A fresh canvas for each type keeps the first text out of the second measurement.
        Canvas canvas(120, 30, white);
        SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(canvas.dc(), TRANSPARENT);
        ASSERT_TRUE(DrawStateA(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 0,
                               0, 0, 0, types[i]));
        right[i] = ink_box(canvas, white).right;
    }
    // Plain text draws three ampersands; prefix text draws one and underlines the W.
    EXPECT_GT(right[0], right[1]);
    // Needed beside the comparison above, which would also hold if the prefix text drew nothing
    // and left right at -1.
    EXPECT_GT(right[1], 0);
}

TEST(DrawStateArguments, BadOnesFailCleanly) {
    Canvas canvas(4, 4, face);
    HBITMAP bitmap = painted_bitmap(2, 2, [](int, int) { return black; });
    struct Case {
        HDC dc;
        LPARAM data;
        UINT flags;
        int cx;
        DWORD error;
    };
    const HDC bad_dc = reinterpret_cast<HDC>(0x5550);
    const LPARAM bad_handle = 0x4440;
    const LPARAM good_bitmap = reinterpret_cast<LPARAM>(bitmap);
    // Each case spoils one thing in the call: the DC, the handle, the text pointer, the type (9 is
    // no DST_ value), the width, or the callback that DST_COMPLEX needs. The same bad handle gives
    // a different error as a bitmap than as an icon.
    for (const Case c : {Case{bad_dc, good_bitmap, DST_BITMAP, 0, ERROR_INVALID_HANDLE},
                         Case{canvas.dc(), bad_handle, DST_BITMAP, 0, ERROR_INVALID_HANDLE},
                         Case{canvas.dc(), bad_handle, DST_ICON, 0, ERROR_INVALID_CURSOR_HANDLE},
                         Case{canvas.dc(), 0, DST_TEXT, 0, ERROR_INVALID_PARAMETER},
                         Case{canvas.dc(), good_bitmap, 9, 0, ERROR_INVALID_PARAMETER},
                         Case{canvas.dc(), good_bitmap, DST_BITMAP, -3, ERROR_INVALID_PARAMETER},
                         Case{canvas.dc(), 0, DST_COMPLEX, 0, ERROR_INVALID_PARAMETER}}) {
        // Cleared so that an error left by the previous case cannot pass for this one's.
        SetLastError(0);
        EXPECT_FALSE(DrawStateA(c.dc, nullptr, nullptr, c.data, 0, 0, 0, c.cx, 2, c.flags));
        EXPECT_EQ(GetLastError(), c.error) << c.flags;
    }
    // A bitmap selected in another DC cannot be drawn.
    HDC holder = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(holder, bitmap);
    EXPECT_FALSE(DrawStateA(canvas.dc(), nullptr, nullptr, good_bitmap, 0, 0, 0, 0, 0, DST_BITMAP));
    // The bitmap must leave the holder DC before it can be deleted at the end of the test.
    SelectObject(holder, old);
    DeleteDC(holder);
    // The bitmap is black and was aimed at (0, 0), so any failed call that still painted would
    // show here.
    EXPECT_EQ(canvas.at(0, 0), face);
    DeleteObject(bitmap);
}

} // namespace
