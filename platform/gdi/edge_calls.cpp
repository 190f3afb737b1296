// The 3-D look: DrawEdge and DrawFocusRect.
#include <algorithm>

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

struct Colours {
    int top_left;
    int bottom_right;
};

// The colours of one border: outer or inner, raised or sunken, plain or soft (the push-button
// look, where the outer raised border is the brighter one).
Colours border_colours(bool outer, bool raised, bool soft) {
    if (outer) {
        if (raised) return {soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        return {soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT};
    }
    if (raised) return {soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW};
    return {soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// One-pixel border inside r on the sides in `sides`: the top-left colour paints the top row and
// the left column without their last pixel, the bottom-right colour the whole bottom row and
// right column. The sides drawn move in by one.
void draw_border(DeviceContext& dc, RECT& r, UINT sides, COLORREF top_left, COLORREF bottom_right) {
    if (r.left >= r.right || r.top >= r.bottom) return;
    if (sides & BF_TOP) fill_rect(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, top_left);
    if (sides & BF_LEFT) fill_rect(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, top_left);
    if (sides & BF_BOTTOM)
        fill_rect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
    if (sides & BF_RIGHT) fill_rect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottom_right);
    if (sides & BF_TOP) ++r.top;
    if (sides & BF_LEFT) ++r.left;
    if (sides & BF_BOTTOM) --r.bottom;
    if (sides & BF_RIGHT) --r.right;
}

} // namespace

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER);
    RECT r = platform::gdi::limited(*rect);
    const UINT sides = flags & BF_RECT;
    const bool soft = flags & BF_SOFT;
    for (const bool outer : {true, false}) {
        const UINT raised = edge & (outer ? BDR_RAISEDOUTER : BDR_RAISEDINNER);
        const UINT sunken = edge & (outer ? BDR_SUNKENOUTER : BDR_SUNKENINNER);
        if (!raised && !sunken) continue;
        COLORREF tl, br;
        if (flags & BF_MONO) {
            tl = br = sys_colour(outer ? COLOR_WINDOWFRAME : COLOR_WINDOW);
        } else if (flags & BF_FLAT) {
            tl = br = sys_colour(outer ? COLOR_3DSHADOW : COLOR_3DFACE);
        } else {
            const Colours c = border_colours(outer, raised != 0, soft);
            tl = sys_colour(c.top_left);
            br = sys_colour(c.bottom_right);
        }
        draw_border(*dc, r, sides, tl, br);
    }
    if (flags & BF_MIDDLE)
        fill_rect(*dc, r, sys_colour((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER);
    const RECT r = platform::gdi::limited(*rect);
    if (r.left >= r.right || r.top >= r.bottom) return TRUE;
    // Every other pixel of the frame is inverted, a checkerboard in device coordinates, so a
    // second call restores the picture whatever the DC's colours and mode.
    const std::uint8_t invert = platform::gdi::rop3::index_of(DSTINVERT);
    const POINT v = dc->attributes.viewport;
    const auto dot = [&](int x, int y) {
        if (((x + v.x + y + v.y) & 1) == 0) platform::gdi::combine_pixel(*dc, x, y, 0, invert);
    };
    // Only the part of the frame that can be drawn is walked.
    const RECT window = dc->visible_bounds();
    for (LONG x = std::max(r.left, window.left); x < std::min(r.right, window.right); ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (LONG y = std::max(r.top + 1, window.top); y < std::min(r.bottom - 1, window.bottom); ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
}
