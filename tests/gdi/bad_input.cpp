// Extreme and malformed arguments: no crash, no overflow (the sanitizer builds check), bounded
// work, and the visible part still right.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "canvas.h"

namespace {

using gdi_test::Canvas;

// Feeds drawing calls values at the ends of the int range and checks what comes back. The first
// test draws on a 16x16 canvas and ignores most results, because getting through the calls is what
// it tests there; it ends with requests that must be refused through their return value. The
// second draws very long lines on a 32x24 canvas and compares the black pixels with a set computed
// by stepping along the whole line.
constexpr int lo = INT_MIN, hi = INT_MAX;

TEST(BadInput, ExtremeCoordinatesAndExtentsAreSafe) {
    Canvas c(16, 16);
    Canvas src(8, 8);
    // Its width, hi - lo, is 2^32 - 1, which no int can hold.
    RECT huge{lo, lo, hi, hi};
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const int v : {lo, hi, lo + 1, hi - 1}) {
        BitBlt(c.dc(), v, v, hi, hi, src.dc(), v, v, SRCCOPY);
        BitBlt(c.dc(), 0, 0, v, v, src.dc(), v, -v - 1, SRCINVERT);
        StretchBlt(c.dc(), v, 0, hi, lo, src.dc(), 0, v, lo, hi, SRCCOPY);
        StretchBlt(c.dc(), 0, 0, v, 16, src.dc(), 0, 0, 8, 8, SRCCOPY);
        PatBlt(c.dc(), v, v, v, v, PATINVERT);
        Rectangle(c.dc(), v, v, -v - 1, 3);
        MoveToEx(c.dc(), v, v, nullptr);
        LineTo(c.dc(), -v - 1, v);
        SetPixel(c.dc(), v, v, 0);
        GetPixel(c.dc(), v, -v - 1);
        IntersectClipRect(c.dc(), v, v, hi, hi);
        // Drops the clip, which is empty for v = hi, so that the next round draws against the
        // whole surface again.
        SelectClipRgn(c.dc(), nullptr);
    }
    FillRect(c.dc(), &huge, brush);
    FrameRect(c.dc(), &huge, brush);
    InvertRect(c.dc(), &huge);
    DrawFocusRect(c.dc(), &huge);
    // BF_ADJUST writes the interior that remains back into huge, so the frame controls below start
    // from that rectangle.
    DrawEdge(c.dc(), &huge, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST);
    for (const UINT type : {DFC_BUTTON, DFC_CAPTION, DFC_MENU, DFC_SCROLL}) {
        RECT r = huge;
        DrawFrameControl(c.dc(), &r, type, DFCS_CHECKED | DFCS_BUTTONRADIO);
    }
    HPEN wide = CreatePen(PS_SOLID, hi, RGB(1, 1, 1));
    HGDIOBJ old = SelectObject(c.dc(), wide);
    MoveToEx(c.dc(), lo, 5, nullptr);
    LineTo(c.dc(), hi, 5);
    SelectObject(c.dc(), old);
    DeleteObject(wide);

    SetViewportOrgEx(c.dc(), hi, hi, nullptr);
    OffsetViewportOrgEx(c.dc(), hi, hi, nullptr);
    SetPixel(c.dc(), hi, hi, 0);
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);

    HRGN r = CreateRectRgn(lo, lo, hi, hi);
    // This shift must come first: once the next one has emptied the region, no offset gives it an
    // area again.
    EXPECT_EQ(OffsetRgn(r, 10, 10), SIMPLEREGION);
    EXPECT_EQ(OffsetRgn(r, hi, hi), NULLREGION); // pushed against the limit it has no area
    DeleteObject(r);

    EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(c.dc(), hi, hi), nullptr);
    EXPECT_FALSE(FillRect(c.dc(), nullptr, brush));
    EXPECT_FALSE(DrawEdge(c.dc(), nullptr, EDGE_RAISED, BF_RECT));
    EXPECT_FALSE(Polyline(c.dc(), nullptr, 3));
    EXPECT_FALSE(CreateFontIndirectA(nullptr));
}

// A line far longer than the surface walks only its visible steps, and those steps land where
// walking the whole line would have put them.
TEST(BadInput, LongLinesDrawTheirVisiblePartExactly) {
    struct Case {
        POINT a, b;
    };
    for (const Case k :
         {Case{{-100000, -3}, {100000, 17}}, Case{{20, -70000}, {-10, 90000}},
          Case{{-1000000, -1000000}, {1000000, 1000000}}, Case{{40, 3}, {-90000, 9}}}) {
        Canvas c(32, 24);
        c.fill(RGB(255, 255, 255));
        MoveToEx(c.dc(), k.a.x, k.a.y, nullptr);
        LineTo(c.dc(), k.b.x, k.b.y);
        std::set<std::pair<int, int>> expected, drawn;
        // Every step of the platform's rule, walked in full.
        const long long dx = std::llabs(static_cast<long long>(k.b.x) - k.a.x);
        const long long dy = std::llabs(static_cast<long long>(k.b.y) - k.a.y);
        const int sx = k.a.x < k.b.x ? 1 : -1, sy = k.a.y < k.b.y ? 1 : -1;
        long long x = k.a.x, y = k.a.y;
        const bool x_major = dx >= dy;
        long long error = (x_major ? dx : dy) / 2;
        // The count stops one short of the end point, which LineTo does not draw.
        for (long long i = 0; i < (x_major ? dx : dy); ++i) {
            if (x >= 0 && x < 32 && y >= 0 && y < 24)
                expected.insert({static_cast<int>(x), static_cast<int>(y)});
            if (x_major) {
                x += sx;
                // In the first case dx = 200000 and dy = 20: error starts at 100000, drops below 0
                // on step 5001 and then every 10000 steps. By x = 0, step 100000, y has risen ten
                // times from -3, so the visible part is row 7.
                error -= dy;
                if (error < 0) y += sy, error += dx;
            } else {
                y += sy;
                error -= dx;
                if (error < 0) x += sx, error += dy;
            }
        }
        for (int py = 0; py < 24; ++py)
            for (int px = 0; px < 32; ++px)
                if (c.at(px, py) == RGB(0, 0, 0)) drawn.insert({px, py});
        EXPECT_EQ(drawn, expected) << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
        // Without this, a line that missed the canvas would pass by comparing two empty sets.
        EXPECT_FALSE(expected.empty());
    }
}

} // namespace
