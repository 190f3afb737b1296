// An icon or cursor image as plain pixels, independent of any device: what the .ico decoder
// produces and what icon objects are made from.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gdi {

struct IconImage {
    int width = 0;
    int height = 0;
    int bits = 0;  // colour depth of the image it was decoded from
    // Cursors carry their hot spot; for icons it is the centre.
    int hot_x = 0;
    int hot_y = 0;
    bool cursor = false;
    // 32-bit images whose alpha bytes are not all zero: `pixels` holds straight alpha.
    bool has_alpha = false;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row-major, top row first
    std::vector<std::uint8_t> mask;     // the AND mask, one byte per pixel: 1 = transparent

    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    bool transparent(int x, int y) const {
        return mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] != 0;
    }
};

// The image resampled to width x height by taking the nearest source pixel; the hot spot
// moves with it.
IconImage scaled(const IconImage& image, int width, int height);

} // namespace platform::gdi
