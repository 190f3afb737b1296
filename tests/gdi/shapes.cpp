// Pixels, lines, rectangles, edges, focus rectangles and frame controls, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "canvas.h"

namespace {

using gdi_test::Canvas;

// Draws on small canvases and compares the result with expected coordinates or system colours. A
// canvas is first given known colours, so that painted pixels can be told from untouched ones;
// pixels_of then gathers the places of one colour, or the test walks the area itself. Tests for
// XOR pens and focus rectangles keep a copy and check that a second identical drawing brings it
// back. Pens and brushes the tests create are selected out before they are deleted.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);

// Compares colours exactly and looks only at the w x h area from the top-left corner, so the size
// passed has to cover the canvas if stray pixels are to be found. A set makes the comparison
// independent of drawing order.
std::set<std::pair<int, int>> pixels_of(const Canvas& c, int w, int h, COLORREF colour) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.at(x, y) == colour) out.insert({x, y});
    return out;
}

TEST(Pixels, OutsideTheBitmapOrClipIsInvalid) {
    Canvas c(4, 3);
    EXPECT_EQ(SetPixel(c.dc(), 3, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.dc(), 3, 2), RGB(1, 2, 3));
    // One step beyond the left, right, bottom and top edge of the 4 x 3 bitmap.
    for (const POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, 3}, POINT{0, -1}}) {
        EXPECT_EQ(GetPixel(c.dc(), p.x, p.y), CLR_INVALID);
        EXPECT_EQ(SetPixel(c.dc(), p.x, p.y, red), CLR_INVALID);
    }
    // The right and bottom edges are exclusive, so this takes only pixel (0, 0) out of the clip
    // and (1, 0) stays readable.
    ExcludeClipRect(c.dc(), 0, 0, 1, 1);
    EXPECT_EQ(GetPixel(c.dc(), 0, 0), CLR_INVALID);
    EXPECT_NE(GetPixel(c.dc(), 1, 0), CLR_INVALID);
    // A monochrome bitmap holds black or white: SetPixel reports which one it set.
    Canvas mono = Canvas::mono(2, 1);
    // The light colour comes back as white and the dark one below as black, not as the colours
    // asked for.
    EXPECT_EQ(SetPixel(mono.dc(), 0, 0, RGB(250, 240, 230)), white);
    EXPECT_EQ(SetPixel(mono.dc(), 1, 0, RGB(20, 10, 40)), black);
}

struct LineCase {
    POINT from;
    POINT to;
};

class Lines : public ::testing::TestWithParam<LineCase> {};

// Every pixel from the start up to, but not including, the end point; connected, and no pixel
// beyond the segment's box.
TEST_P(Lines, StopShortOfTheEndPoint) {
    const auto [from, to] = GetParam();
    Canvas c(20, 20);
    c.fill(white);
    // MoveToEx sets the start without drawing. LineTo then leaves the current position on the end
    // point, although it does not paint that pixel.
    MoveToEx(c.dc(), from.x, from.y, nullptr);
    ASSERT_TRUE(LineTo(c.dc(), to.x, to.y));
    POINT now{};
    GetCurrentPositionEx(c.dc(), &now);
    EXPECT_EQ(now.x, to.x);
    EXPECT_EQ(now.y, to.y);
    const auto drawn = pixels_of(c, 20, 20, black);
    EXPECT_TRUE(drawn.count({from.x, from.y}));
    EXPECT_FALSE(drawn.count({to.x, to.y}));
    // The longer axis sets the number of pixels, one for each step along it. From (0, 0) to (17,
    // 5) that is 17, in columns 0 to 16; a gap or an extra step would change the count.
    const int length = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    EXPECT_EQ(static_cast<int>(drawn.size()), length);
    for (const auto& [x, y] : drawn) {
        EXPECT_GE(x, std::min(from.x, to.x));
        EXPECT_LE(x, std::max(from.x, to.x));
        EXPECT_GE(y, std::min(from.y, to.y));
        EXPECT_LE(y, std::max(from.y, to.y));
    }
}

// Horizontal and vertical lines run both ways, followed by two diagonals, a shallow slope and a
// steep one going up. The steep one spans 3 columns and 16 rows, so there the rows decide the
// length.
INSTANTIATE_TEST_SUITE_P(Directions, Lines,
                         ::testing::Values(LineCase{{2, 5}, {12, 5}}, LineCase{{12, 5}, {2, 5}},
                                           LineCase{{4, 1}, {4, 15}}, LineCase{{4, 15}, {4, 1}},
                                           LineCase{{1, 1}, {9, 9}}, LineCase{{9, 1}, {1, 9}},
                                           LineCase{{0, 0}, {17, 5}}, LineCase{{3, 18}, {6, 2}}));

TEST(Polyline, DrawsEveryVertexButTheLastWithTheSelectedPen) {
    Canvas c(10, 10);
    c.fill(white);
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    HGDIOBJ old = SelectObject(c.dc(), pen);
    // The hover button's highlight edge: (L, B-1) to (L, T) to (R, T), with L,T = 1 and R,B = 8.
    const POINT points[] = {{1, 7}, {1, 1}, {8, 1}};
    ASSERT_TRUE(Polyline(c.dc(), points, 3));
    const auto drawn = pixels_of(c, 10, 10, red);
    std::set<std::pair<int, int>> expected;
    // The first segment runs up from (1, 7) and stops before the corner, which gives 6 pixels. The
    // second one paints the corner (1, 1) itself and stops before (8, 1), which gives 7 more.
    for (int y = 2; y <= 7; ++y) expected.insert({1, y});
    for (int x = 1; x <= 7; ++x) expected.insert({x, 1});
    EXPECT_EQ(drawn, expected);
    // A single point makes no segment, so the call fails.
    EXPECT_FALSE(Polyline(c.dc(), points, 1));
    SelectObject(c.dc(), old);
    DeleteObject(pen);
}

TEST(Pens, XorTwiceRestoresAndNullPenDrawsNothing) {
    Canvas c(8, 3);
    c.scatter(4, {red, RGB(0, 90, 0), white}, 8, 3);
    Canvas before(8, 3);
    BitBlt(before.dc(), 0, 0, 8, 3, c.dc(), 0, 0, SRCCOPY);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0x55, 0xAA, 0x0F));
    HGDIOBJ old = SelectObject(c.dc(), wide);
    // D ^ P ^ P is D again, so repeating the same stroke in this mode takes it away.
    SetROP2(c.dc(), R2_XORPEN);
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 7, 1);
    EXPECT_NE(c.at(0, 0), before.at(0, 0)); // a 3-pixel nib reaches the row above
    // The first LineTo left the position at (7, 1), so it has to go back to the start, or the
    // second stroke would have no length.
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 7, 1);
    // The mode also returns to plain copying, so that a stroke from (7, 1) to (0, 0) would show if
    // the null pen painted at all.
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    SetROP2(c.dc(), R2_COPYPEN);
    LineTo(c.dc(), 0, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(c.at(x, y), before.at(x, y)) << x << "," << y;
    SelectObject(c.dc(), old);
    DeleteObject(wide);
}

TEST(Pens, DotsAlternateWithTheBackgroundWhenOpaque) {
    Canvas c(12, 1);
    c.fill(white);
    LOGBRUSH lb{BS_SOLID, black, 0};
    // A cosmetic pen is one pixel wide, and PS_ALTERNATE sets every other pixel.
    HPEN dotted = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
    ASSERT_NE(dotted, nullptr);
    HGDIOBJ old = SelectObject(c.dc(), dotted);
    // In opaque mode the gaps take the background colour. Red sets them apart from the white
    // canvas.
    SetBkColor(c.dc(), red);
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 10, 0);
    // Even columns are dots and odd ones gaps: black at 0, red at 1, black at 2. Column 10 is the
    // end point and stays white.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(c.at(x, 0), x % 2 ? red : black) << x;
    EXPECT_EQ(c.at(10, 0), white);
    // In transparent mode the gaps leave the canvas as it was, so the odd columns have to stay
    // white.
    SetBkMode(c.dc(), TRANSPARENT);
    c.fill(white);
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 10, 0);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(c.at(x, 0), x % 2 ? white : black) << x;
    SelectObject(c.dc(), old);
    DeleteObject(dotted);
}

TEST(Rects, FillFrameAndInvertCoverTheirPixels) {
    Canvas c(10, 8);
    c.fill(white);
    HBRUSH brush = CreateSolidBrush(red);
    // The right and bottom edges are exclusive: the rectangle covers columns 2 to 6 and rows 1 to
    // 5, 25 pixels in all.
    RECT r{2, 1, 7, 6};
    ASSERT_TRUE(FrameRect(c.dc(), &r, brush));
    std::set<std::pair<int, int>> frame;
    // The frame is one pixel thick and lies inside the rectangle, so its far side is column 6 and
    // row 5, not 7 and 6. The set absorbs the corners that both loops insert.
    for (int x = 2; x < 7; ++x) frame.insert({x, 1}), frame.insert({x, 5});
    for (int y = 1; y < 6; ++y) frame.insert({2, y}), frame.insert({6, y});
    EXPECT_EQ(pixels_of(c, 10, 8, red), frame);

    c.fill(white);
    ASSERT_TRUE(FillRect(c.dc(), &r, brush));
    EXPECT_EQ(pixels_of(c, 10, 8, red).size(), 25u);
    EXPECT_EQ(c.at(7, 6), white);
    EXPECT_TRUE(InvertRect(c.dc(), &r));
    // Inversion flips each channel, so red (255, 0, 0) becomes (0, 255, 255).
    EXPECT_EQ(c.at(3, 3), RGB(0, 255, 255));
    EXPECT_EQ(c.at(1, 1), white);

    // A system colour number works as a brush; an empty rectangle draws nothing.
    RECT one{0, 0, 1, 1};
    // The added 1 keeps colour number 0 apart from a null brush handle.
    FillRect(c.dc(), &one,
             reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNSHADOW + 1)));
    EXPECT_EQ(c.at(0, 0), RGB(128, 128, 128));
    c.fill(white);
    // Left equals right, so the rectangle has no width although it is 4 high.
    RECT empty{5, 5, 5, 9};
    FrameRect(c.dc(), &empty, brush);
    EXPECT_TRUE(pixels_of(c, 10, 8, red).empty());
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_TRUE(pixels_of(c, 10, 8, red).empty());
    DeleteObject(brush);
}

TEST(Rects, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas c(10, 10);
    c.fill(white);
    HBRUSH brush = CreateSolidBrush(red);
    SelectObject(c.dc(), brush);
    // The outline belongs to the rectangle and its right and bottom edges are exclusive, so
    // columns 1 to 5 and rows 1 to 4 are touched. The loops look further, to catch paint outside.
    ASSERT_TRUE(Rectangle(c.dc(), 1, 1, 6, 5));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 6 && y >= 1 && y < 5;
            const bool border = inside && (x == 1 || x == 5 || y == 1 || y == 4);
            EXPECT_EQ(c.at(x, y), border ? black : inside ? red : white) << x << "," << y;
        }
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

// Draw3dRect's rule, used for edges: the top-left colour paints the top row and left column
// without their last pixel; the bottom-right colour the whole bottom row and right column.
COLORREF expected_edge(int x, int y, const RECT& r, COLORREF tl, COLORREF br) {
    // Testing the bottom-right side first gives it the two corners both sides share, top-right and
    // bottom-left.
    if (x == r.right - 1 || y == r.bottom - 1) return br;
    if (x == r.left || y == r.top) return tl;
    // No RGB value has its top byte set, so this can mean that the pixel lies on neither side.
    return 0xFFFFFFFFu;
}

TEST(Edges, RaisedAndSunkenBordersUseTheSchemeColours) {
    const COLORREF light = GetSysColor(COLOR_3DLIGHT), hilight = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    // The expected colours of one edge style, for two rings of one pixel each. The outer ring
    // comes first, and within a ring the top-left colour precedes the bottom-right one.
    struct Case {
        UINT edge;
        COLORREF outer_tl, outer_br, inner_tl, inner_br;
    };
    // Etched combines the outer ring of a sunken edge with the inner ring of a raised one, and
    // bump does the reverse. That is why their two rings swap or mix the colours of the first two
    // rows.
    for (const Case e : {Case{EDGE_RAISED, light, dark, hilight, shadow},
                         Case{EDGE_SUNKEN, shadow, hilight, dark, light},
                         Case{EDGE_ETCHED, shadow, hilight, hilight, shadow},
                         Case{EDGE_BUMP, light, dark, dark, light}}) {
        Canvas c(12, 10);
        c.fill(RGB(1, 2, 3));
        RECT r{1, 1, 11, 9};
        // BF_MIDDLE fills the inside with the face colour. BF_ADJUST shrinks r by the two rings,
        // so left goes from 1 to 3 and right from 11 to 9.
        ASSERT_TRUE(DrawEdge(c.dc(), &r, e.edge, BF_RECT | BF_MIDDLE | BF_ADJUST));
        EXPECT_EQ(r.left, 3);
        EXPECT_EQ(r.top, 3);
        EXPECT_EQ(r.right, 9);
        EXPECT_EQ(r.bottom, 7);
        // r has been shrunk by now, so the rings are written out again from the original
        // rectangle.
        const RECT outer{1, 1, 11, 9}, inner{2, 2, 10, 8};
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                COLORREF want = RGB(1, 2, 3);
                if (x >= 1 && x < 11 && y >= 1 && y < 9) {
                    // The outer ring is asked first, then the inner ring, and what belongs to
                    // neither has to be face colour.
                    want = expected_edge(x, y, outer, e.outer_tl, e.outer_br);
                    if (want == 0xFFFFFFFFu)
                        want = expected_edge(x, y, inner, e.inner_tl, e.inner_br);
                    if (want == 0xFFFFFFFFu) want = GetSysColor(COLOR_3DFACE);
                }
                ASSERT_EQ(c.at(x, y), want) << "edge " << e.edge << " at " << x << "," << y;
            }
    }
}

TEST(Edges, OnlyTheNamedSidesAreDrawn) {
    Canvas c(6, 6);
    c.fill(RGB(1, 2, 3));
    RECT r{0, 0, 6, 6};
    DrawEdge(c.dc(), &r, BDR_SUNKENOUTER, BF_BOTTOM | BF_RIGHT);
    // The right side includes its topmost pixel, since no top side is drawn that could claim the
    // corner.
    EXPECT_EQ(c.at(5, 0), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(c.at(0, 5), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(c.at(0, 0), RGB(1, 2, 3));
    // Without BF_MIDDLE the inside keeps the canvas colour.
    EXPECT_EQ(c.at(2, 2), RGB(1, 2, 3));
}

TEST(FocusRect, InvertsEveryOtherFramePixelAndASecondCallRestores) {
    Canvas c(12, 9);
    c.scatter(8, {red, RGB(0, 128, 0), RGB(10, 20, 30), white}, 12, 9);
    Canvas before(12, 9);
    BitBlt(before.dc(), 0, 0, 12, 9, c.dc(), 0, 0, SRCCOPY);
    // The DC's colours and mode do not matter.
    SetTextColor(c.dc(), red);
    SetBkMode(c.dc(), TRANSPARENT);
    RECT r{1, 1, 11, 8};
    ASSERT_TRUE(DrawFocusRect(c.dc(), &r));
    int inverted = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            // The frame is one pixel thick, on columns 1 and 10 and rows 1 and 7.
            const bool on_frame =
                x >= 1 && x < 11 && y >= 1 && y < 8 && (x == 1 || x == 10 || y == 1 || y == 7);
            const COLORREF was = before.at(x, y);
            // Frame pixels with an even x + y are inverted: (2, 2) would qualify by its sum but
            // lies inside the frame, while (1, 1) is on it and changes.
            if (on_frame && (x + y) % 2 == 0) {
                // The mask covers the three colour bytes only, because the top byte of a COLORREF
                // stays 0.
                EXPECT_EQ(c.at(x, y), was ^ 0xFFFFFFu) << x << "," << y;
                ++inverted;
            } else {
                EXPECT_EQ(c.at(x, y), was) << x << "," << y;
            }
        }
    // The frame is 10 x 7, so it has 2 * 10 + 2 * 7 - 4 = 30 pixels, and x + y changes parity with
    // each step around it.
    EXPECT_EQ(inverted, 15); // half of the 30 frame pixels
    ASSERT_TRUE(DrawFocusRect(c.dc(), &r));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(c.at(x, y), before.at(x, y));
}

TEST(FrameControls, SizeGripShowsHighlightAndShadowStrokesOnTheFace) {
    Canvas c(16, 16);
    c.fill(red);
    RECT r{0, 0, 16, 16};
    ASSERT_TRUE(DrawFrameControl(c.dc(), &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
    // No red is left, so the control paints its whole rectangle, not just the strokes.
    EXPECT_TRUE(pixels_of(c, 16, 16, red).empty());
    const auto face = pixels_of(c, 16, 16, GetSysColor(COLOR_3DFACE));
    const auto hilight = pixels_of(c, 16, 16, GetSysColor(COLOR_3DHILIGHT));
    const auto shadow = pixels_of(c, 16, 16, GetSysColor(COLOR_3DSHADOW));
    EXPECT_FALSE(hilight.empty());
    EXPECT_GT(shadow.size(), hilight.size());
    // The strokes sit in the bottom-right corner; the top-left corner is plain face.
    EXPECT_TRUE(face.count({0, 0}));
    // The line x + y = 15 runs from the bottom-left to the top-right corner, and every highlight
    // pixel has to lie below it.
    for (const auto& [x, y] : hilight) EXPECT_GT(x + y, 15);
}

TEST(FrameControls, ButtonsPaintInsideTheirRectangle) {
    struct Case {
        UINT type, state;
    };
    for (const Case k :
         {Case{DFC_BUTTON, DFCS_BUTTONPUSH}, Case{DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED},
          Case{DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
          Case{DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED}, Case{DFC_CAPTION, DFCS_CAPTIONCLOSE},
          Case{DFC_CAPTION, DFCS_CAPTIONMIN | DFCS_INACTIVE}, Case{DFC_CAPTION, DFCS_CAPTIONMAX},
          Case{DFC_MENU, DFCS_MENUCHECK}, Case{DFC_MENU, DFCS_MENUARROW},
          Case{DFC_SCROLL, DFCS_SCROLLDOWN}}) {
        Canvas c(20, 20);
        c.fill(red);
        // The canvas leaves a red margin on all four sides of this 13 x 13 area, so paint outside
        // it is noticed.
        RECT r{2, 3, 15, 16};
        ASSERT_TRUE(DrawFrameControl(c.dc(), &r, k.type, k.state));
        int changed = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 2 && x < 15 && y >= 3 && y < 16;
                if (!inside) {
                    ASSERT_EQ(c.at(x, y), red) << k.type << "/" << k.state;
                } else if (c.at(x, y) != red) {
                    ++changed;
                }
            }
        // A loose lower bound out of 169 pixels, enough to show that something was drawn without
        // fixing each control's exact look.
        EXPECT_GT(changed, 40) << k.type << "/" << k.state;
    }
    Canvas c(4, 4);
    RECT r{0, 0, 4, 4};
    // Type 9 matches no frame control, so the call has to report failure.
    EXPECT_FALSE(DrawFrameControl(c.dc(), &r, 9, 0));
}

TEST(FrameControls, CheckedBoxShowsAMarkAndPushedButtonIsDarkTopLeft) {
    Canvas c(13, 13);
    RECT r{0, 0, 13, 13};
    // Inside the two-pixel sunken border: the mark in the window text colour, or nothing.
    const auto marks = [&] {
        int n = 0;
        // Columns and rows 2 to 10 are what remains of the 13 x 13 box inside its border, 81
        // pixels in all.
        for (int y = 2; y < 11; ++y)
            for (int x = 2; x < 11; ++x) n += c.at(x, y) == GetSysColor(COLOR_WINDOWTEXT);
        return n;
    };
    DrawFrameControl(c.dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_GT(marks(), 10);
    // The unchecked box is drawn over the checked one, so a count of 0 also shows that the old
    // mark gets painted over.
    DrawFrameControl(c.dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(c.at(6, 6), GetSysColor(COLOR_WINDOW));
    DrawFrameControl(c.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    EXPECT_EQ(c.at(0, 0), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(c.at(12, 12), GetSysColor(COLOR_3DDKSHADOW));
    DrawFrameControl(c.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    // Pushing turns the border round: the dark shadow that was at the bottom-right now starts at
    // the top-left corner.
    EXPECT_EQ(c.at(0, 0), GetSysColor(COLOR_3DDKSHADOW));
}

} // namespace
