// Small drawing helpers the shape calls share: pixel ROPs through the clip, runs of pixels,
// brush handles that may be system colour numbers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include <platform/win32/gdi.h>

#include "gdi/brush.h"
#include "gdi/dc.h"

namespace platform::gdi {

// Combines one logical pixel with a colour by a ROP3 index (pattern = the colour), if visible.
void combine_pixel(DeviceContext& dc, int x, int y, COLORREF colour, std::uint8_t rop_index);

// Fills a logical rectangle with a solid colour, PATCOPY.
void fill_rect(DeviceContext& dc, const RECT& rect, COLORREF colour);

// Strokes a polyline with the DC's pen and ROP2, every point but the last; a dash pattern runs
// on from one segment to the next, and its gaps take the background colour when the
// background mode is OPAQUE.
void stroke(DeviceContext& dc, std::span<const POINT> points);

// A brush handle, or (HBRUSH)(COLOR_x + 1) for a system colour's brush.
std::shared_ptr<Brush> brush_from(HBRUSH handle);

// The pixels of a line from a to b, the end point excluded, stepped by the Bresenham rule
// (the error term starts at half the major extent). fn(step, x, y) is called only for the steps
// whose major coordinate lies inside `window`: the others cannot be visible, so a line much
// longer than the surface costs only its visible part.
template <class Fn>
void for_each_line_pixel(POINT a, POINT b, const RECT& window, Fn&& fn) {
    const long long dx = b.x > a.x ? b.x - a.x : a.x - b.x;
    const long long dy = b.y > a.y ? b.y - a.y : a.y - b.y;
    const bool x_major = dx >= dy;
    const long long major = x_major ? dx : dy, minor = x_major ? dy : dx;
    const int major_step = (x_major ? a.x < b.x : a.y < b.y) ? 1 : -1;
    const int minor_step = (x_major ? a.y < b.y : a.x < b.x) ? 1 : -1;
    const long long start = x_major ? a.x : a.y;
    const long long lo = x_major ? window.left : window.top;
    const long long hi = x_major ? window.right : window.bottom;
    long long first = major_step > 0 ? lo - start : start - hi + 1;
    long long last = major_step > 0 ? hi - start : start - lo + 1;
    first = std::max(first, 0LL);
    last = std::min(last, major);
    if (first >= last) return;
    // The state after `first` steps: the minor coordinate has moved each time the error term
    // would have gone negative.
    const long long owed = first * minor - major / 2;
    const long long moved = owed <= 0 ? 0 : (owed + major - 1) / major;
    long long error = major / 2 - first * minor + moved * major;
    long long along = start + major_step * first;
    long long across = (x_major ? a.y : a.x) + minor_step * moved;
    for (long long k = first; k < last; ++k) {
        if (x_major)
            fn(k, static_cast<int>(along), static_cast<int>(across));
        else
            fn(k, static_cast<int>(across), static_cast<int>(along));
        along += major_step;
        error -= minor;
        if (error < 0) {
            across += minor_step;
            error += major;
        }
    }
}

} // namespace platform::gdi
