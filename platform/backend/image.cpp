/*
 * Copies and fills rectangles of 32-bit pixels, clipping before any memory is touched so that
 * callers may pass areas that stick out. Resizing is a fill at the new size followed by a copy
 * over the overlap.
 */
#include "backend/image.h"

#include <algorithm>
#include <cstring>

#include "backend/rect_math.h"

namespace platform::backend {

namespace {

std::uint32_t* row_of(const MutablePixelView& to, LONG y) {
    return reinterpret_cast<std::uint32_t*>(to.pixels + static_cast<std::size_t>(y) * to.stride);
}

} // namespace

void copy_area(const PixelView& from, RECT area, const MutablePixelView& to, int dx, int dy) {
    if (!from.pixels || !to.pixels) return;
    area = intersect(area, bounds_of(from.width, from.height));
    // Clipping after the move also trims the source, because source positions are worked back from
    // the target: columns 0 to 10 moved by dx -3 leave target columns 0 to 7, read from source
    // column 3 on.
    const RECT target = intersect(moved_by(area, dx, dy), bounds_of(to.width, to.height));
    if (empty(target)) return;
    const auto bytes = static_cast<std::size_t>(width_of(target)) * sizeof(std::uint32_t);
    for (LONG y = target.top; y < target.bottom; ++y) {
        const std::uint8_t* source = from.pixels + static_cast<std::size_t>(y - dy) * from.stride +
                                     static_cast<std::size_t>(target.left - dx) * 4;
        std::memcpy(row_of(to, y) + target.left, source, bytes);
    }
}

void fill_area(const MutablePixelView& to, RECT area, std::uint32_t colour) {
    if (!to.pixels) return;
    area = intersect(area, bounds_of(to.width, to.height));
    for (LONG y = area.top; y < area.bottom; ++y)
        std::fill(row_of(to, y) + area.left, row_of(to, y) + area.right, colour);
}

Image resized(const Image& from, int width, int height, std::uint32_t fill) {
    Image to(width, height, fill);
    copy_area(from.view(), bounds_of(from.width, from.height), writable(to));
    return to;
}

} // namespace platform::backend
