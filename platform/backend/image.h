// Pixels the backends keep: a window's last presented frame, a composed screen. 0x00RRGGBB,
// rows top first, no padding.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/backend.h"

namespace platform::backend {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(index(0, h), fill) {}

    std::uint32_t* row(int y) { return pixels.data() + index(0, y); }
    const std::uint32_t* row(int y) const { return pixels.data() + index(0, y); }
    std::uint32_t at(int x, int y) const { return pixels[index(x, y)]; }
    PixelView view() const {
        return PixelView{reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height,
                         static_cast<std::size_t>(width) * sizeof(std::uint32_t)};
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// Pixels that can be written: an Image, or a screen-format surface.
struct MutablePixelView {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

inline MutablePixelView writable(Image& image) {
    return MutablePixelView{reinterpret_cast<std::uint8_t*>(image.pixels.data()), image.width,
                            image.height, static_cast<std::size_t>(image.width) * 4};
}

// Copies `area` of `from` (in its coordinates, clipped to it) to `to` at the same place
// moved by (dx, dy), clipped to `to`.
void copy_area(const PixelView& from, RECT area, const MutablePixelView& to, int dx = 0,
               int dy = 0);

// Fills `area` of `to`, clipped to it.
void fill_area(const MutablePixelView& to, RECT area, std::uint32_t colour);

// A copy of `from` at `width` x `height`: the overlap kept, the rest `fill`.
Image resized(const Image& from, int width, int height, std::uint32_t fill = 0);

} // namespace platform::backend
