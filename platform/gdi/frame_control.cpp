// DrawFrameControl: the classic look of push buttons, check boxes, radio buttons, caption
// buttons, menu glyphs, scroll arrows and the size grip, in the system colours. The shapes
// scale with the rectangle; they follow the platform's look, not its exact pixels.
#include <algorithm>
#include <cmath>

#include <platform/win32/gdi.h>

#include "gdi/coordinates.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/paint.h"
#include "gdi/rop3.h"
#include "gdi/sys_colours.h"
#include "kernel/fail.h"

namespace {

using platform::gdi::DeviceContext;
using platform::gdi::fill_rect;
using platform::gdi::sys_colour;

// Replaces one pixel with the colour. PATCOPY takes the pattern alone, so the old pixel has no
// influence.
void put(DeviceContext& dc, int x, int y, COLORREF colour) {
    platform::gdi::combine_pixel(dc, x, y, colour, platform::gdi::rop3::index_of(PATCOPY));
}

// A square of side `side` centred in r.
RECT centred_square(const RECT& r, int side) {
    // Half of the spare space goes on the left, rounded towards zero: width 10 and side 7 leave 3,
    // so the square starts 1 pixel in. A side larger than r gives a negative offset, and the
    // square sticks out on both sides.
    const int x = r.left + ((r.right - r.left) - side) / 2;
    const int y = r.top + ((r.bottom - r.top) - side) / 2;
    return RECT{x, y, x + side, y + side};
}

// Glyphs and round shapes are drawn at most 1024 pixels across.
int shortest_side(const RECT& r) {
    // An empty or inverted rectangle gives 0, which makes loops over the side do nothing. The
    // upper limit bounds the per-pixel work of the round shapes.
    return std::clamp(static_cast<int>(std::min(r.right - r.left, r.bottom - r.top)), 0, 1024);
}

// The classic 7x7 check mark, drawn with its top-left corner at (x, y).
void check_mark(DeviceContext& dc, int x, int y, COLORREF colour) {
    static constexpr const char* rows[] = {"......#", ".....##", "#...###", "##.###.",
                                           "#####..", ".###...", "..#...."};
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i)
            if (rows[j][i] == '#') put(dc, x + i, y + j, colour);
}

// A glyph drawn normally, moved by one pixel when pushed, or embossed when inactive.
template <class Glyph>
void draw_glyph(UINT state, Glyph&& glyph) {
    // The highlight copy goes first, one pixel down and right, so the shadow copy painted
    // afterwards covers it where they overlap. An inactive glyph does not move when pushed. The
    // glyph callback may therefore run twice and must depend only on its arguments.
    if (state & DFCS_INACTIVE) {
        glyph(1, 1, sys_colour(COLOR_3DHILIGHT));
        glyph(0, 0, sys_colour(COLOR_3DSHADOW));
        return;
    }
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    glyph(shift, shift, sys_colour(COLOR_BTNTEXT));
}

void button_face(DeviceContext& dc, const RECT& r, UINT state) {
    RECT face = r;
    // Flat and mono buttons get a one-pixel frame and a plain face. This branch returns before the
    // pushed and checked bits are looked at, so they do not change the face here.
    if (state & (DFCS_FLAT | DFCS_MONO)) {
        fill_rect(dc, r, sys_colour(state & DFCS_MONO ? COLOR_WINDOWFRAME : COLOR_3DSHADOW));
        face = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        fill_rect(dc, face, sys_colour(COLOR_3DFACE));
        return;
    }
    // A checked button looks pressed like a pushed one, but draw_glyph shifts the glyph for
    // DFCS_PUSHED alone.
    const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
    // Raised: white and light grey on the top-left, black and dark grey on the bottom-right;
    // pushed: the dark colours on the top-left.
    const COLORREF outer_tl = sys_colour(down ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT);
    const COLORREF outer_br = sys_colour(down ? COLOR_3DHILIGHT : COLOR_3DDKSHADOW);
    const COLORREF inner_tl = sys_colour(down ? COLOR_3DSHADOW : COLOR_3DLIGHT);
    const COLORREF inner_br = sys_colour(down ? COLOR_3DLIGHT : COLOR_3DSHADOW);
    for (const auto& [tl, br] : {std::pair{outer_tl, outer_br}, std::pair{inner_tl, inner_br}}) {
        // Each ring shrinks the face by one pixel on every side, so a small button can run out of
        // room. A 2 by 2 button is used up by the outer ring and returns here without a face fill.
        if (face.left >= face.right || face.top >= face.bottom) return;
        // The top and left strips stop one pixel short, which leaves the top-right and bottom-left
        // corners to the bottom-right colour.
        fill_rect(dc, RECT{face.left, face.top, face.right - 1, face.top + 1}, tl);
        fill_rect(dc, RECT{face.left, face.top, face.left + 1, face.bottom - 1}, tl);
        fill_rect(dc, RECT{face.left, face.bottom - 1, face.right, face.bottom}, br);
        fill_rect(dc, RECT{face.right - 1, face.top, face.right, face.bottom}, br);
        face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
    }
    fill_rect(dc, face, sys_colour(COLOR_3DFACE));
}

void check_box(DeviceContext& dc, const RECT& r, UINT state) {
    const RECT box = centred_square(r, shortest_side(r));
    RECT inside = box;
    // Index 0 is the outer ring and index 1 the inner. Dark colours on the top-left make the box
    // look sunken.
    const COLORREF tl[] = {sys_colour(COLOR_3DSHADOW), sys_colour(COLOR_3DDKSHADOW)};
    const COLORREF br[] = {sys_colour(COLOR_3DHILIGHT), sys_colour(COLOR_3DLIGHT)};
    // The emptiness test stops the rings when the box is too small to hold both.
    for (int ring = 0; ring < 2 && inside.left < inside.right && inside.top < inside.bottom;
         ++ring) {
        fill_rect(dc, RECT{inside.left, inside.top, inside.right - 1, inside.top + 1}, tl[ring]);
        fill_rect(dc, RECT{inside.left, inside.top, inside.left + 1, inside.bottom - 1}, tl[ring]);
        fill_rect(dc, RECT{inside.left, inside.bottom - 1, inside.right, inside.bottom}, br[ring]);
        fill_rect(dc, RECT{inside.right - 1, inside.top, inside.right, inside.bottom}, br[ring]);
        inside = RECT{inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1};
    }
    const bool grey = state & (DFCS_INACTIVE | DFCS_PUSHED);
    fill_rect(dc, inside, sys_colour(grey ? COLOR_3DFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        // The mark keeps its 7 pixel size whatever the box. A 13 pixel box leaves 9 inside the two
        // rings, so the mark sits one pixel in; a smaller inside lets it run over the rings.
        const RECT mark = centred_square(inside, 7);
        check_mark(dc, mark.left, mark.top,
                   sys_colour(state & DFCS_INACTIVE ? COLOR_3DSHADOW : COLOR_WINDOWTEXT));
    }
}

// Rings of a circle: outer and inner, each lit on the top-left half and shaded on the other.
void radio_button(DeviceContext& dc, const RECT& r, UINT state) {
    const int side = shortest_side(r);
    const RECT box = centred_square(r, side);
    // The centre is the middle of the pixel indices 0 to side - 1, which keeps the circle
    // symmetric. For side 12 the centre is 5.5 and the radius 6, so the outer ring covers
    // distances from 5 up to 6, the inner ring from 4 up to 5, and the checked dot those below 2.
    const double centre = (side - 1) / 2.0, radius = side / 2.0;
    const bool grey = state & (DFCS_INACTIVE | DFCS_PUSHED);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x - centre, y - centre);
            // Splits the circle along the rising diagonal. Pixels on the diagonal itself count as
            // lower right.
            const bool upper_left = x + y < side - 1;
            COLORREF colour;
            // Corner pixels outside the circle are skipped, so the background stays visible around
            // the button.
            if (d >= radius) continue;
            if (d >= radius - 1)
                colour = sys_colour(upper_left ? COLOR_3DSHADOW : COLOR_3DHILIGHT);
            else if (d >= radius - 2)
                colour = sys_colour(upper_left ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            else if ((state & DFCS_CHECKED) && d < radius / 3)
                colour = sys_colour(state & DFCS_INACTIVE ? COLOR_3DSHADOW : COLOR_WINDOWTEXT);
            else
                colour = sys_colour(grey ? COLOR_3DFACE : COLOR_WINDOW);
            put(dc, box.left + x, box.top + y, colour);
        }
}

void caption_button(DeviceContext& dc, const RECT& r, UINT state) {
    button_face(dc, r, state);
    // The glyph takes half of the shorter side but at least 4 pixels, so on a tiny button it can
    // be larger than the face.
    const int g = std::max(4, shortest_side(r) / 2);
    const RECT box = centred_square(r, g);
    // The low byte selects the glyph; the pushed, inactive and other state flags lie above it and
    // would spoil the comparison.
    const UINT kind = state & 0xFF;
    draw_glyph(state, [&](int dx, int dy, COLORREF c) {
        const int x = box.left + dx, y = box.top + dy;
        switch (kind) {
        case DFCS_CAPTIONCLOSE:
            // Each row paints one piece of both strokes, 2 pixels wide. With g = 8 the first row
            // covers columns 0-1 and 7-8 and the last row the same columns swapped, so the cross
            // is g + 1 wide.
            for (int i = 0; i < g; ++i) {
                fill_rect(dc, RECT{x + i, y + i, x + i + 2, y + i + 1}, c);
                fill_rect(dc, RECT{x + g - 1 - i, y + i, x + g + 1 - i, y + i + 1}, c);
            }
            break;
        case DFCS_CAPTIONMIN: fill_rect(dc, RECT{x, y + g - 2, x + g - 1, y + g}, c); break;
        case DFCS_CAPTIONMAX:
            fill_rect(dc, RECT{x, y, x + g + 1, y + 2}, c);
            fill_rect(dc, RECT{x, y + g - 1, x + g + 1, y + g}, c);
            fill_rect(dc, RECT{x, y, x + 1, y + g}, c);
            fill_rect(dc, RECT{x + g, y, x + g + 1, y + g}, c);
            break;
        case DFCS_CAPTIONRESTORE: {
            // Each window is two thirds of the glyph. For g = 9, s is 6, and the outlines start at
            // (3, 0) and (0, 3), each 7 pixels wide and high. Their top edges are 2 pixels thick,
            // like a title bar.
            const int s = g * 2 / 3;
            for (const POINT o : {POINT{x + g - s, y}, POINT{x, y + g - s}}) {
                fill_rect(dc, RECT{o.x, o.y, o.x + s + 1, o.y + 2}, c);
                fill_rect(dc, RECT{o.x, o.y + s, o.x + s + 1, o.y + s + 1}, c);
                fill_rect(dc, RECT{o.x, o.y, o.x + 1, o.y + s + 1}, c);
                fill_rect(dc, RECT{o.x + s, o.y, o.x + s + 1, o.y + s + 1}, c);
            }
            break;
        }
        // Any other kind ends up here. The bitmap is a fixed 5 by 8 and starts at the corner of
        // the glyph box, so it does not scale with g.
        default: {
            // A question mark.
            static constexpr const char* rows[] = {".###.", "#...#", "....#", "...#.",
                                                   "..#..", "..#..", ".....", "..#.."};
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 5; ++i)
                    if (rows[j][i] == '#') put(dc, x + i, y + j, c);
        }
        }
    });
}

// A filled triangle pointing up, down, left or right, centred in r.
void arrow(DeviceContext& dc, const RECT& r, int direction, COLORREF colour) {
    // Step i draws a strip 2 * i + 1 pixels long, starting with the tip. A shortest side of 16
    // gives h = 5 and strips of 1, 3, 5, 7 and 9 pixels.
    const int h = std::max(2, shortest_side(r) / 3);
    const int cx = r.left + (r.right - r.left) / 2, cy = r.top + (r.bottom - r.top) / 2;
    for (int i = 0; i < h; ++i) {
        // Runs from -h / 2 upwards so the triangle is centred along its direction. Up and left add
        // it and down and right subtract it, which turns the tip round.
        const int along = i - h / 2;
        switch (direction) {
        case DFCS_SCROLLUP:
            fill_rect(dc, RECT{cx - i, cy + along, cx + i + 1, cy + along + 1}, colour);
            break;
        case DFCS_SCROLLDOWN:
            fill_rect(dc, RECT{cx - i, cy - along, cx + i + 1, cy - along + 1}, colour);
            break;
        case DFCS_SCROLLLEFT:
            fill_rect(dc, RECT{cx + along, cy - i, cx + along + 1, cy + i + 1}, colour);
            break;
        default: fill_rect(dc, RECT{cx - along, cy - i, cx - along + 1, cy + i + 1}, colour); break;
        }
    }
}

// Three groups of rising diagonal strokes in the bottom-right corner, each one highlight line
// over two shadow lines, four pixels apart.
void size_grip(DeviceContext& dc, const RECT& r) {
    fill_rect(dc, r, sys_colour(COLOR_3DFACE));
    const int side = shortest_side(r);
    for (int group = 0; group < 3; ++group)
        for (int line = 0; line < 3; ++line) {
            // m is the stroke's distance from the corner: 1, 2, 3, then 5, 6, 7, then 9, 10, 11.
            // The skipped 4 and 8 form the gaps between groups.
            const int m = 4 * group + line + 1;
            // m only grows, so once a stroke no longer fits in the square all later ones can be
            // dropped too.
            if (m >= side) return;
            const COLORREF c = sys_colour(line == 2 ? COLOR_3DHILIGHT : COLOR_3DSHADOW);
            // The stroke runs from the right edge, m pixels up, to the bottom edge, m pixels left,
            // which takes m + 1 pixels.
            for (int i = 0; i <= m; ++i) put(dc, r.right - 1 - i, r.bottom - 1 - (m - i), c);
        }
}

// Menu glyphs are black on white, so they can serve as masks.
void menu_glyph(DeviceContext& dc, const RECT& r, UINT state) {
    fill_rect(dc, r, RGB(255, 255, 255));
    switch (state & 0xFF) {
    case DFCS_MENUCHECK: {
        const RECT mark = centred_square(r, 7);
        check_mark(dc, mark.left, mark.top, RGB(0, 0, 0));
        break;
    }
    case DFCS_MENUBULLET: {
        // The bullet is a square of a third of the shorter side, at least 2 pixels: 16 gives 5.
        const RECT dot = centred_square(r, std::max(2, shortest_side(r) / 3));
        fill_rect(dc, dot, RGB(0, 0, 0));
        break;
    }
    // This value draws the arrow that points left; the default case below draws the one that
    // points right.
    case DFCS_MENUARROWRIGHT: arrow(dc, r, DFCS_SCROLLLEFT, RGB(0, 0, 0)); break;
    default: arrow(dc, r, DFCS_SCROLLRIGHT, RGB(0, 0, 0)); break;
    }
}

void scroll_control(DeviceContext& dc, const RECT& r, UINT state) {
    // The grip bits are tested first because a grip has neither a button face nor an arrow.
    if (state & (DFCS_SCROLLSIZEGRIP | DFCS_SCROLLSIZEGRIPRIGHT)) {
        size_grip(dc, r);
        return;
    }
    button_face(dc, r, state);
    const int direction =
        (state & 0xFF) == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : static_cast<int>(state & 0x03);
    draw_glyph(state, [&](int dx, int dy, COLORREF c) {
        // The glyph offset is applied by moving the whole rectangle, which keeps its size and so
        // the arrow's size.
        arrow(dc, RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, direction, c);
    });
}

} // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
    // Held for the whole call, since the helpers draw straight into the DC and take no lock
    // themselves.
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER);
    // The helpers work on this limited copy, and the caller's rectangle is never written.
    const RECT r = platform::gdi::limited(*rect);
    switch (type) {
    case DFC_BUTTON:
        // The push bit wins over the radio bits. DFCS_BUTTONCHECK is 0 and cannot be tested as a
        // bit, so the check box is the fallback.
        if (state & DFCS_BUTTONPUSH)
            button_face(*dc, r, state);
        else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE))
            radio_button(*dc, r, state);
        else
            check_box(*dc, r, state);
        return TRUE;
    case DFC_CAPTION: caption_button(*dc, r, state); return TRUE;
    case DFC_MENU: menu_glyph(*dc, r, state); return TRUE;
    case DFC_SCROLL: scroll_control(*dc, r, state); return TRUE;
    default: return platform::fail(ERROR_INVALID_PARAMETER);
    }
}
