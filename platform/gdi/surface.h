// A rectangle of pixels in one of the layouts the layer draws on:
//   - the screen format: 32 bits per pixel, each pixel a little-endian 0x00RRGGBB word
//     (bytes B, G, R, 0 in memory, the same as a 32-bit DIB), top-down;
//   - monochrome: 1 bit per pixel, most significant bit leftmost, 0 black and 1 white; blits
//     to and from it follow the DCs' text and background colours;
//   - DIB section layouts: 1, 4 or 8 bits with a colour table, or 24 / 32 bits direct, stored
//     bottom-up or top-down.
// Rows are padded to 4 bytes. Rows are always addressed top-down (row(0) is the top of the
// picture) whatever the order in memory. A Surface is owned by a bitmap object (or, for a
// window, by the window layer) through a shared_ptr; it does no locking of its own: callers
// hold the drawing lock (gdi/lock.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <platform/win32/types.h>

namespace platform::gdi {

// A colour as the screen stores it: 0x00RRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb rgb_of(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF colorref_of(Rgb c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

class Surface {
public:
    // Each returns null when the size is not positive or the memory cannot be had.
    // Pixels start as zero (black).
    static std::shared_ptr<Surface> screen_format(int width, int height);
    static std::shared_ptr<Surface> monochrome(int width, int height);
    // bits is 1, 4, 8, 24 or 32; palette holds up to 2^bits entries for the indexed depths
    // (missing entries are black) and is ignored for 24 and 32 bits.
    static std::shared_ptr<Surface> dib(int width, int height, int bits, bool bottom_up,
                                        std::span<const Rgb> palette);

    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int bits() const { return bits_; }
    bool is_monochrome() const { return monochrome_; }
    bool is_indexed() const { return bits_ <= 8; }
    bool is_bottom_up() const { return bottom_up_; }
    // Bytes from one row to the next in memory.
    std::size_t stride() const { return stride_; }
    std::size_t size_bytes() const { return stride_ * static_cast<std::size_t>(height_); }
    RECT bounds() const { return RECT{0, 0, width_, height_}; }

    // The memory as stored (the first row in memory first): a DIB section's bits pointer.
    std::uint8_t* memory() { return memory_; }
    const std::uint8_t* memory() const { return memory_; }

    // Row y of the picture, counting from the top.
    std::uint8_t* row(int y) { return first_row_ + static_cast<std::ptrdiff_t>(y) * step_; }
    const std::uint8_t* row(int y) const {
        return first_row_ + static_cast<std::ptrdiff_t>(y) * step_;
    }
    std::uint32_t* row32(int y) { return reinterpret_cast<std::uint32_t*>(row(y)); }
    const std::uint32_t* row32(int y) const {
        return reinterpret_cast<const std::uint32_t*>(row(y));
    }

    // Colour table of the indexed layouts (monochrome: black, white); empty otherwise.
    std::span<const Rgb> palette() const { return palette_; }
    void set_palette(std::size_t first, std::span<const Rgb> colours);

    // Does a pixel value of this surface mean the same colour in `other`?
    bool same_format(const Surface& other) const;

    // Pixel values: the raw bits of a pixel. For 32 bits the whole word; for 24 bits
    // 0x00RRGGBB; for the indexed layouts the index.
    std::uint32_t value_mask() const { return value_mask_; }
    std::uint32_t value(int x, int y) const;
    void set_value(int x, int y, std::uint32_t v);
    // n values of row y from column x on; the span must lie inside the surface.
    void read_values(int x, int y, int n, std::uint32_t* out) const;
    void write_values(int x, int y, int n, const std::uint32_t* in);

    // Colour of a value, and the value whose colour is nearest to a colour (exact for the
    // direct layouts; nearest table entry, by RGB distance, for the indexed ones).
    Rgb colour_of(std::uint32_t v) const;
    std::uint32_t value_of(Rgb colour) const;

    // A new surface of the same layout holding a copy of `area` (inside the bounds).
    std::shared_ptr<Surface> copy(const RECT& area) const;

    Rgb pixel(int x, int y) const { return colour_of(value(x, y)); }
    void set_pixel(int x, int y, Rgb colour) { set_value(x, y, value_of(colour)); }

private:
    Surface(int width, int height, int bits, bool monochrome, bool bottom_up);
    bool allocate();

    int width_;
    int height_;
    int bits_;
    bool monochrome_;
    bool bottom_up_;
    std::size_t stride_;
    std::uint32_t value_mask_;
    // What calloc gave, of which memory_ is the aligned part.
    void* allocation_ = nullptr;
    std::uint8_t* memory_ = nullptr;
    std::uint8_t* first_row_ = nullptr;
    std::ptrdiff_t step_ = 0;
    std::vector<Rgb> palette_;
};

// Nearest entry of a colour table, by squared RGB distance; the first of equals wins.
std::uint32_t nearest_index(std::span<const Rgb> palette, Rgb colour);

} // namespace platform::gdi
