/*
 * Turns a surface, or the surface a DC draws on, into a PNG by first copying it into tightly
 * packed 32-bit pixels. The DC path holds the drawing lock just for that copy, then encodes and
 * writes without it, so slow work does not stall other drawing. The surface path encodes at once
 * under its caller's lock.
 */
#include "gdi/icon/screenshot.h"

#include "gdi/dc.h"
#include "gdi/lock.h"

#include <cstring>

namespace platform::gdi {

namespace {

// The pixels in the screen format, top row first, so that a picture can be encoded after
// the drawing lock is let go.
struct Copy {
    std::vector<std::uint32_t> pixels;
    int width;
    int height;

    explicit Copy(const Surface& s)
        : pixels(static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height())),
          width(s.width()), height(s.height()) {
        const bool screen_format = s.bits() == 32;
        for (int y = 0; y < height; ++y) {
            std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) *
                                                     static_cast<std::size_t>(width);
            if (screen_format) {
                std::memcpy(out, s.row(y), static_cast<std::size_t>(width) * 4);
                continue;
            }
            for (int x = 0; x < width; ++x) out[x] = s.pixel(x, y);
        }
    }

    // The view borrows the vector, so it must not outlive this Copy.
    PixelView view() const {
        return PixelView{reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height,
                         static_cast<std::size_t>(width) * 4};
    }
};

} // namespace

std::optional<std::vector<std::uint8_t>> encode_png(const Surface& surface) {
    return encode_png(Copy(surface).view());
}

bool write_png(const std::string& path, HDC hdc) {
    // Declared outside the locked block, because the copy must survive the lock's release.
    std::optional<Copy> copy;
    {
        auto lock = lock_drawing();
        auto dc = dc_from(hdc);
        if (!dc || !dc->surface()) return false;
        copy.emplace(*dc->surface());
    }
    return write_png(path, copy->view());
}

} // namespace platform::gdi
