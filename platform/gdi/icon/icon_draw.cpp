/*
 * Paints an icon onto a DC's surface pixel by pixel, walking the visible pieces of the target
 * rectangle and mapping each surface pixel back to an icon pixel. Depending on the flags and on
 * whether the icon has alpha, the result is a blend, the AND / XOR combination, or one of those
 * two images alone.
 */
#include "gdi/icon/icon_draw.h"

#include <platform/win32/icon.h>

#include <algorithm>

namespace platform::gdi {

namespace {

// Adding 127 rounds to nearest: 200 over 100 at alpha 128 gives (25600 + 12700 + 127) / 255 = 150.
Rgb blend(Rgb under, std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    Rgb out = 0;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (argb >> shift) & 0xFF, d = (under >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

void draw_icon(DeviceContext& dc, const Icon& icon, int x, int y, int width, int height,
               unsigned flags, const RECT* bound) {
    Surface* surface = dc.surface();
    if (!surface || width <= 0 || height <= 0) return;
    RECT area{x, y, x + width, y + height};
    if (bound) {
        // The bound crops without rescaling, since the mapping below still uses the full width and
        // height.
        area = RECT{std::max(area.left, bound->left), std::max(area.top, bound->top),
                    std::min(area.right, bound->right), std::min(area.bottom, bound->bottom)};
    }
    const bool use_mask = flags & DI_MASK, use_image = flags & DI_IMAGE;
    const bool blended = icon.has_alpha() && use_image;
    const POINT origin = dc.to_surface(x, y);
    dc.for_each_visible(area, [&](const RECT& piece) {
        for (int sy = piece.top; sy < piece.bottom; ++sy) {
            // Shrinking 32 rows to 16 maps row 5 to 5 * 32 / 16 = 10.
            const int iy = (sy - origin.y) * icon.height() / height;
            for (int sx = piece.left; sx < piece.right; ++sx) {
                const int ix = (sx - origin.x) * icon.width() / width;
                Rgb out;
                if (blended) {
                    out = blend(surface->pixel(sx, sy), icon.argb(ix, iy));
                } else if (use_mask && use_image) {
                    // White AND with black XOR keeps the pixel, black AND replaces it, and white
                    // with white inverts it.
                    out = (surface->pixel(sx, sy) & icon.and_value(ix, iy)) ^
                          icon.xor_value(ix, iy);
                } else {
                    out = use_mask ? icon.and_value(ix, iy) : icon.xor_value(ix, iy);
                }
                surface->set_pixel(sx, sy, out);
            }
        }
    });
}

} // namespace platform::gdi
