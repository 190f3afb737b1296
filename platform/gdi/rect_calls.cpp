// Rectangles: FillRect, FrameRect, InvertRect, Rectangle.
#include <algorithm>

#include <platform/win32/gdi.h>

#include "gdi/blit.h"
#include "gdi/coordinates.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/paint.h"
#include "gdi/rop3.h"
#include "kernel/fail.h"

using platform::gdi::lock_drawing;

namespace {

constexpr std::uint8_t patcopy = platform::gdi::rop3::index_of(PATCOPY);

// The sides of a frame `thickness` pixels wide inside a rectangle, without overlap (a thin
// rectangle has fewer sides).
template <class Fn>
void for_each_side(const RECT& r, int thickness, Fn&& fn) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    // Limits the thickness to the rectangle, so no side reaches past the opposite edge.
    const int tx = std::min(thickness, w), ty = std::min(thickness, h);
    fn(RECT{r.left, r.top, r.right, r.top + ty});
    // The bottom side starts no higher than the top side ends. With height 3 and thickness 2, the
    // top takes rows 0 and 1 and the bottom just row 2, which leaves no middle.
    if (h > ty) fn(RECT{r.left, std::max(r.bottom - ty, r.top + ty), r.right, r.bottom});
    const LONG middle_top = r.top + ty, middle_bottom = std::max(r.bottom - ty, middle_top);
    if (middle_top >= middle_bottom) return;
    // The left and right sides cover just the rows between top and bottom, so corners are painted
    // once. Under an XOR ROP a second pass would undo the first.
    fn(RECT{r.left, middle_top, r.left + tx, middle_bottom});
    if (w > tx) fn(RECT{std::max(r.right - tx, r.left + tx), middle_top, r.right, middle_bottom});
}

} // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush_handle) {
    auto lock = lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    auto brush = platform::gdi::brush_from(brush_handle);
    if (!dc || !brush) return platform::fail(ERROR_INVALID_HANDLE, 0);
    // Handles are checked first, so a call with a bad handle and a null rectangle reports the
    // handle.
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER, 0);
    platform::gdi::fill_with_brush(*dc, platform::gdi::limited(*rect), *brush, patcopy);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush_handle) {
    auto lock = lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    auto brush = platform::gdi::brush_from(brush_handle);
    if (!dc || !brush) return platform::fail(ERROR_INVALID_HANDLE, 0);
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER, 0);
    // The frame is one pixel thick and lies inside the rectangle. It is painted with the brush;
    // the DC's pen plays no part.
    for_each_side(platform::gdi::limited(*rect), 1, [&](const RECT& side) {
        platform::gdi::fill_with_brush(*dc, side, *brush, patcopy);
    });
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    auto lock = lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER);
    // DSTINVERT looks at the destination alone, so the colour 0 has no effect, and inverting the
    // same area twice restores it.
    platform::gdi::fill_with_colour(*dc, platform::gdi::limited(*rect), 0,
                                    platform::gdi::rop3::index_of(DSTINVERT));
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto lock = lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    // The corners may come in any order: (10, 10, 2, 2) is drawn as (2, 2, 10, 10).
    const RECT r = platform::gdi::limited(RECT{std::min(left, right), std::min(top, bottom),
                                               std::max(left, right), std::max(top, bottom)});
    const std::uint8_t index = platform::gdi::rop3::from_rop2(dc->attributes.rop2);
    const platform::gdi::Pen& pen = dc->pen();
    if (pen.is_null()) {
        // Without a pen the platform fills one pixel less to the right and bottom.
        platform::gdi::fill_with_brush(*dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1},
                                       dc->brush(), index);
        return TRUE;
    }
    // The outline lies inside the rectangle, as an inside-frame pen draws it.
    const int w = pen.width();
    // The interior is inset by the pen width, so that under an XOR ROP2 the fill does not mix with
    // a solid outline. From 0 to 10 with a 2-pixel pen, it covers 2 to 8.
    platform::gdi::fill_with_brush(*dc, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w},
                                   dc->brush(), index);
    // Solid outlines are exact rectangles and can be filled directly. The other styles need
    // stroke, which knows their dashes.
    if (pen.style() == PS_SOLID || pen.style() == PS_INSIDEFRAME) {
        for_each_side(r, w, [&](const RECT& side) {
            platform::gdi::fill_with_colour(*dc, side, pen.colour(), index);
        });
    } else if (r.left < r.right && r.top < r.bottom) {
        // The right and bottom edges are exclusive, hence the - 1. The first corner is repeated to
        // close the outline, and as stroke leaves out its last point, that corner is not drawn a
        // second time.
        const POINT outline[] = {{r.left, r.top},
                                 {r.right - 1, r.top},
                                 {r.right - 1, r.bottom - 1},
                                 {r.left, r.bottom - 1},
                                 {r.left, r.top}};
        platform::gdi::stroke(*dc, outline);
    }
    return TRUE;
}
