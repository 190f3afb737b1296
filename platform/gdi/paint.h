// Small drawing helpers the shape calls share: pixel ROPs through the clip, runs of pixels,
// brush handles that may be system colour numbers.
#pragma once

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

// The pixels of a line from a to b, the end point excluded, stepped with the platform's
// Bresenham rule; fn(x, y) for each.
template <class Fn>
void for_each_line_pixel(POINT a, POINT b, Fn&& fn) {
    const int dx = b.x > a.x ? b.x - a.x : a.x - b.x;
    const int dy = b.y > a.y ? b.y - a.y : a.y - b.y;
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int x = a.x, y = a.y;
    if (dx >= dy) {
        int error = dx / 2;
        for (int i = 0; i < dx; ++i) {
            fn(x, y);
            x += sx;
            error -= dy;
            if (error < 0) {
                y += sy;
                error += dx;
            }
        }
    } else {
        int error = dy / 2;
        for (int i = 0; i < dy; ++i) {
            fn(x, y);
            y += sy;
            error -= dx;
            if (error < 0) {
                x += sx;
                error += dy;
            }
        }
    }
}

} // namespace platform::gdi
