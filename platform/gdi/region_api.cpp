// The region calls (HRGN) and the DC's clip region.
#include <platform/win32/gdi.h>

#include "gdi/blit.h"
#include "gdi/coordinates.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/region_object.h"
#include "gdi/rop3.h"
#include "kernel/fail.h"

using platform::gdi::dc_from;
using platform::gdi::lock_drawing;
using platform::gdi::lookup;
using platform::gdi::Region;
using platform::gdi::RegionObject;

namespace {

// Swapped corners are put in order before limiting: (10, 0, 2, 5) becomes {2, 0, 10, 5}. Without
// this the Region constructor would turn such input into the empty region.
RECT normalised(int left, int top, int right, int bottom) {
    return platform::gdi::limited(RECT{std::min(left, right), std::min(top, bottom),
                                       std::max(left, right), std::max(top, bottom)});
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto lock = lock_drawing();
    // A rectangle without width or height still yields a valid handle, to an empty region; only a
    // null handle from the insertion counts as failure.
    HRGN handle = platform::gdi::insert_handle<HRGN>(
        std::make_shared<RegionObject>(Region(normalised(left, top, right, bottom))));
    return handle ? handle : platform::fail<HRGN>(ERROR_NOT_ENOUGH_MEMORY);
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) return platform::fail<HRGN>(ERROR_INVALID_PARAMETER);
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    auto lock = lock_drawing();
    auto dst = lookup<RegionObject>(destination);
    auto a = lookup<RegionObject>(source1);
    // RGN_COPY takes no second source, so the first stands in for it and the null check below
    // passes whatever source2 is.
    auto b = mode == RGN_COPY ? a : lookup<RegionObject>(source2);
    if (!dst || !a || !b) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    // Each operator builds a separate result before the assignment, so the destination may also be
    // one of the sources. An unknown mode leaves the destination as it was.
    switch (mode) {
    case RGN_AND: dst->region = a->region & b->region; break;
    case RGN_OR: dst->region = a->region | b->region; break;
    case RGN_XOR: dst->region = a->region ^ b->region; break;
    case RGN_DIFF: dst->region = a->region - b->region; break;
    case RGN_COPY: dst->region = a->region; break;
    default: return platform::fail(ERROR_INVALID_PARAMETER, RGN_ERROR);
    }
    return dst->region.complexity();
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    auto lock = lock_drawing();
    auto r = lookup<RegionObject>(region);
    if (!r) return platform::fail(ERROR_INVALID_HANDLE);
    // Replaces the contents under the existing handle; the corners may come in either order, as in
    // CreateRectRgn.
    r->region = Region(normalised(left, top, right, bottom));
    return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
    auto lock = lock_drawing();
    auto r = lookup<RegionObject>(region);
    if (!r) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    r->region.offset(dx, dy);
    // Taken after the move, because rectangles pushed against the coordinate limit can vanish and
    // change the answer.
    return r->region.complexity();
}

int GetRgnBox(HRGN region, LPRECT box) {
    auto lock = lock_drawing();
    auto r = lookup<RegionObject>(region);
    // Both arguments are checked before anything is written, so a failed call leaves the box
    // alone. An empty region succeeds with an all-zero box.
    if (!r || !box) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    *box = r->region.bounds();
    return r->region.complexity();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    auto lock = lock_drawing();
    auto r = lookup<RegionObject>(region);
    // A bad handle gives plain FALSE here, without going through platform::fail, so the result
    // does not tell it from a point outside.
    return r && r->region.contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    auto lock = lock_drawing();
    auto r = lookup<RegionObject>(region);
    return r && rect && r->region.intersects(*rect) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN region1, HRGN region2) {
    auto lock = lock_drawing();
    auto a = lookup<RegionObject>(region1);
    auto b = lookup<RegionObject>(region2);
    if (!a || !b) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    return a->region == b->region ? TRUE : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    auto r = lookup<RegionObject>(region);
    auto b = lookup<platform::gdi::Brush>(brush);
    if (!dc || !r || !b) return platform::fail(ERROR_INVALID_HANDLE);
    // The region's rectangles are disjoint, so no pixel belongs to two pieces. An empty region
    // runs no iteration and still returns TRUE.
    for (const RECT& piece : r->region.rects())
        platform::gdi::fill_with_brush(*dc, piece, *b, platform::gdi::rop3::index_of(PATCOPY));
    return TRUE;
}

namespace {

// The DC's clip region as a region: its own, or everything the surface has.
Region current_clip(const platform::gdi::DeviceContext& dc) {
    // A clip that is set but empty is returned as it is; only an unset one falls back to the
    // surface.
    if (dc.clip()) return *dc.clip();
    const platform::gdi::Surface* s = dc.surface();
    Region all(s ? s->bounds() : RECT{0, 0, 0, 0});
    // Surface bounds count from the surface's corner, so the DC's origin is subtracted to get
    // device coordinates. With origin (100, 50), bounds of {0,0,800,600} become
    // {-100,-50,700,550}.
    all.offset(-dc.origin().x, -dc.origin().y);
    return all;
}

// Logical to device coordinates: the clip region lives in device coordinates.
RECT to_device(const platform::gdi::DeviceContext& dc, int left, int top, int right, int bottom) {
    const POINT v = dc.attributes.viewport;
    // Limiting comes first, so the viewport is added to edges already in range and not to the
    // caller's raw values. A viewport of (10, 20) turns {0,0,5,5} into {10,20,15,25}.
    const RECT r = platform::gdi::limited(RECT{left, top, right, bottom});
    return RECT{r.left + v.x, r.top + v.y, r.right + v.x, r.bottom + v.y};
}

} // namespace

int SelectClipRgn(HDC hdc, HRGN region) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    // A null region is a valid request to remove the clip, so it is handled before the lookup,
    // which would report it as a bad handle.
    if (!region) {
        dc->set_clip(std::nullopt);
        return SIMPLEREGION;
    }
    auto r = lookup<RegionObject>(region);
    if (!r) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    dc->set_clip(r->region);
    return r->region.complexity();
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    // Starting from the current clip makes repeated calls narrow it further. With no clip set, the
    // first call cuts down the whole surface area.
    Region clip = current_clip(*dc) & Region(to_device(*dc, left, top, right, bottom));
    // The complexity must be read before the region is moved into the DC.
    const int complexity = clip.complexity();
    dc->set_clip(std::move(clip));
    return complexity;
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    // Taking a hole out of the middle of a rectangle leaves four pieces: a band above, two
    // rectangles beside the hole and a band below, hence COMPLEXREGION.
    Region clip = current_clip(*dc) - Region(to_device(*dc, left, top, right, bottom));
    const int complexity = clip.complexity();
    dc->set_clip(std::move(clip));
    return complexity;
}

int GetClipBox(HDC hdc, LPRECT box) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc || !box) return platform::fail(ERROR_INVALID_HANDLE, RGN_ERROR);
    // The drawable area in logical coordinates.
    Region drawable;
    // Uniting the rectangles in a Region restores the merged form, so the complexity describes the
    // shape and not how the list happened to be cut.
    for (const RECT& r : dc->clip_rects()) drawable |= Region(r);
    const POINT o = dc->offset();
    // The DC's offset is taken away again to get from surface to logical coordinates; a shift
    // keeps the shape, so the complexity returned still fits.
    drawable.offset(-o.x, -o.y);
    *box = drawable.bounds();
    return drawable.complexity();
}

BOOL PtVisible(HDC hdc, int x, int y) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    // The error value is -1, apart from both TRUE and FALSE, so callers testing for nonzero would
    // take a bad DC for a visible point.
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE, -1);
    const POINT p = dc->to_surface(platform::gdi::limited(x), platform::gdi::limited(y));
    return dc->visible(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc || !rect) return platform::fail(ERROR_INVALID_HANDLE);
    bool any = false;
    // Nothing is drawn: the walk over the visible pieces serves only to learn whether there is at
    // least one.
    dc->for_each_visible(*rect, [&](const RECT&) { any = true; });
    return any ? TRUE : FALSE;
}
