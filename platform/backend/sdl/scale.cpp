/*
 * Picks the whole-number scale for a display and paints layer pixels as blocks of that size,
 * without keeping any state between calls.
 */
#include "backend/sdl/scale.h"

#include <algorithm>
#include <cmath>

#include "backend/rect_math.h"

namespace platform::backend {

int scale_for_display(std::optional<float> dpi, SIZE display) {
    if (!dpi || !std::isfinite(*dpi) || *dpi <= 0) return 1;
    // A DPI of 144 is 1.5 times 96 and rounds to 2; on a 1920 x 1080 display the loop below then
    // finds 1080 / 2 = 540 under 600 and goes back to 1.
    int factor = std::clamp(static_cast<int>(std::lround(*dpi / 96.0f)), 1, 8);
    while (factor > 1 && (display.cx / factor < 800 || display.cy / factor < 600)) --factor;
    return factor;
}

void magnify(const PixelView& from, RECT area, int factor, const MutablePixelView& to,
             std::uint32_t set_bits) {
    if (!from.pixels || !to.pixels || factor < 1) return;
    // Only the layer pixels that land inside `to` at least partly.
    const RECT reachable{0, 0, (to.width + factor - 1) / factor, (to.height + factor - 1) / factor};
    // `reachable` is rounded up to keep a last block that fits only in part: width 5 at factor 2
    // gives 3 layer pixels, and x_end cuts the third after one column. The clipping also keeps
    // first_row inside `to`.
    area = intersect(intersect(area, bounds_of(from.width, from.height)), reachable);
    if (empty(area)) return;
    const LONG x_end = std::min<LONG>(area.right * factor, to.width);
    for (LONG y = area.top; y < area.bottom; ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            from.pixels + static_cast<std::size_t>(y) * from.stride);
        const LONG first_row = y * factor;
        const LONG row_end = std::min<LONG>(first_row + factor, to.height);
        auto* target = reinterpret_cast<std::uint32_t*>(
            to.pixels + static_cast<std::size_t>(first_row) * to.stride);
        if (factor == 1) {
            for (LONG x = area.left; x < x_end; ++x) target[x] = source[x] | set_bits;
        } else {
            LONG x = area.left * factor;
            for (LONG sx = area.left; x < x_end; ++sx) {
                const std::uint32_t pixel = source[sx] | set_bits;
                // The second test ends a block early at the right edge of `to`.
                for (int k = 0; k < factor && x < x_end; ++k) target[x++] = pixel;
            }
        }
        // The other rows of the block are copies of the first.
        const auto bytes = static_cast<std::size_t>(x_end - area.left * factor) * 4;
        for (LONG row = first_row + 1; row < row_end; ++row)
            std::copy_n(reinterpret_cast<const std::uint8_t*>(target + area.left * factor), bytes,
                        to.pixels + static_cast<std::size_t>(row) * to.stride +
                            static_cast<std::size_t>(area.left * factor) * 4);
    }
}

} // namespace platform::backend
