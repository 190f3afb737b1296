/*
 * Holds a picture as rows of 32-bit pixels and answers questions about it: the colour at a point,
 * how many pixels have a colour, a part cut out, a PNG file. Pixels are stored with red in the
 * high colour byte, while callers use COLORREF, with red in the low byte, so at() converts. Areas
 * are clipped to the picture first, so they may reach outside it.
 */
#include <platform/testing/picture.h>

#include <algorithm>
#include <utility>

#include <platform/win32/gdi.h>

#include "gdi/icon/png_writer.h"

namespace platform::testing {

namespace {

constexpr COLORREF colorref_of(std::uint32_t rgb) {
    // Swaps red and blue and keeps green: 0x112233 becomes 0x332211.
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

Rect clipped(const Rect& area, int width, int height) {
    // An area wholly outside comes out inverted: 50 to 60 on a picture 40 wide becomes 50 to 40,
    // and loops over it do nothing.
    return Rect{std::max(area.left, LONG{0}), std::max(area.top, LONG{0}),
                std::min(area.right, LONG{width}), std::min(area.bottom, LONG{height})};
}

} // namespace

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels) {
    // Every index into pixels_ relies on its size being width times height, so data that breaks
    // this is not taken and the picture stays empty.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

COLORREF Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    // The top byte is masked off, so it never affects a comparison, and no real pixel can equal
    // CLR_INVALID.
    return colorref_of(pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFFu);
}

std::size_t Picture::count(COLORREF colour) const {
    return count(colour, Rect{0, 0, width_, height_});
}

std::size_t Picture::count(COLORREF colour, const Rect& area) const {
    const Rect r = clipped(area, width_, height_);
    std::size_t n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) n += at(x, y) == colour;
    return n;
}

Picture Picture::crop(const Rect& area) const {
    const Rect r = clipped(area, width_, height_);
    if (r.empty()) return {};
    std::vector<std::uint32_t> part;
    part.reserve(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()));
    for (LONG y = r.top; y < r.bottom; ++y) {
        const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        part.insert(part.end(), row + r.left, row + r.right);
    }
    return Picture(r.width(), r.height(), std::move(part));
}

bool Picture::save_png(const std::string& path) const {
    if (empty()) return false;
    // The view borrows pixels_ and takes its row length in bytes, four for each pixel.
    const gdi::PixelView view{reinterpret_cast<const std::uint8_t*>(pixels_.data()), width_,
                              height_, static_cast<std::size_t>(width_) * sizeof(std::uint32_t)};
    return gdi::write_png(path, view);
}

} // namespace platform::testing
