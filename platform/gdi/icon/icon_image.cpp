/*
 * Resizes a decoded image by nearest-pixel lookup, rebuilding pixels and mask together so that
 * they stay aligned.
 */
#include "gdi/icon/icon_image.h"

namespace platform::gdi {

IconImage scaled(const IconImage& image, int width, int height) {
    if (width == image.width && height == image.height) return image;
    // Copying first carries over depth, cursor flag and alpha flag.
    IconImage out = image;
    out.width = width;
    out.height = height;
    // A centre of 16 in 32 pixels becomes 16 * 48 / 32 = 24 at width 48.
    out.hot_x = image.hot_x * width / image.width;
    out.hot_y = image.hot_y * height / image.height;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.pixels.assign(count, 0);
    out.mask.assign(count, 1);
    for (int y = 0; y < height; ++y) {
        // Rounding down keeps the index in range: row 47 of 48 reads 47 * 32 / 48 = 31.
        const int sy = y * image.height / height;
        for (int x = 0; x < width; ++x) {
            const int sx = x * image.width / width;
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x);
            out.pixels[i] = image.pixel(sx, sy);
            out.mask[i] = image.transparent(sx, sy) ? 1 : 0;
        }
    }
    return out;
}

} // namespace platform::gdi
