/*
 * Stores pixels of 1, 4, 8, 24 or 32 bits in one zeroed, aligned block and converts between raw
 * pixel values and colours. The factories validate a request, construct the object and then
 * allocate; pixel access relies on the row pointer and step that allocation sets. Up to 8 bits a
 * value is a palette index, above that it is the colour itself. Raw access does not check
 * coordinates, so callers must stay inside the surface.
 */
#include "gdi/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::gdi {

namespace {

// Larger requests are refused rather than attempted: 256 MiB holds an 8192 x 8192 screen-format
// bitmap, far beyond any screen or bitmap of the program, and a size field from bad data
// cannot make the layer take gigabytes.
constexpr std::size_t max_bytes = std::size_t{1} << 28;
constexpr std::size_t alignment = 64;

// Bytes per row, rounded up to a multiple of four: 3 pixels of 24 bits are 72 bits, which become 3
// words or 12 bytes.
std::size_t stride_for(int width, int bits) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

constexpr Rgb black = 0x000000;
constexpr Rgb white = 0xFFFFFF;

} // namespace

std::uint32_t nearest_index(std::span<const Rgb> palette, Rgb colour) {
    std::uint32_t best = 0;
    std::uint32_t best_distance = ~0u;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr =
            static_cast<int>((palette[i] >> 16) & 0xFF) - static_cast<int>((colour >> 16) & 0xFF);
        const int dg =
            static_cast<int>((palette[i] >> 8) & 0xFF) - static_cast<int>((colour >> 8) & 0xFF);
        const int db = static_cast<int>(palette[i] & 0xFF) - static_cast<int>(colour & 0xFF);
        const auto distance = static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
        // The strict comparison gives ties to the lowest index. An empty palette yields 0.
        if (distance < best_distance) {
            best_distance = distance;
            best = static_cast<std::uint32_t>(i);
            if (distance == 0) break;
        }
    }
    return best;
}

// Only records the layout; there are no pixels until allocate() succeeds. The mask covers one
// pixel's bits, 0x0F for 4 bits, and 32 is a separate case because shifting a 32-bit one by 32 is
// undefined.
Surface::Surface(int width, int height, int bits, bool monochrome, bool bottom_up)
    : width_(width), height_(height), bits_(bits), monochrome_(monochrome), bottom_up_(bottom_up),
      stride_(stride_for(width, bits)), value_mask_(bits == 32   ? 0xFFFFFFFFu
                                                    : bits == 24 ? 0x00FFFFFFu
                                                                 : (1u << bits) - 1) {}

// Frees the pointer calloc returned, since memory_ may lie some bytes into that block.
Surface::~Surface() { std::free(allocation_); }

bool Surface::allocate() {
    const std::size_t bytes = size_bytes();
    const std::size_t rounded =
        (std::max<std::size_t>(bytes, 1) + alignment - 1) / alignment * alignment;
    // calloc hands out large blocks as fresh zero pages, which stay off the resident set until
    // drawn on: a screen-sized surface that nothing draws into costs no memory.
    allocation_ = std::calloc(rounded + alignment, 1);
    if (!allocation_) return false;
    const auto address = reinterpret_cast<std::uintptr_t>(allocation_);
    // Moves up to the next 64-byte boundary: an address 16 past one advances by 48, and the outer
    // remainder keeps an aligned address where it is. The extra 64 bytes requested above pay for
    // the shift.
    memory_ = static_cast<std::uint8_t*>(allocation_) + (alignment - address % alignment) % alignment;
    step_ =
        bottom_up_ ? -static_cast<std::ptrdiff_t>(stride_) : static_cast<std::ptrdiff_t>(stride_);
    // Row y starts at first_row_ + y * step_ in both orientations. A bottom-up surface of 10 rows
    // with stride 12 puts its top row at byte 108 and steps back by 12.
    first_row_ = bottom_up_ ? memory_ + stride_ * static_cast<std::size_t>(height_ - 1) : memory_;
    return true;
}

std::shared_ptr<Surface> Surface::dib(int width, int height, int bits, bool bottom_up,
                                      std::span<const Rgb> palette) {
    static constexpr int depths[] = {1, 4, 8, 24, 32};
    if (width <= 0 || height <= 0 ||
        std::find(std::begin(depths), std::end(depths), bits) == std::end(depths))
        return nullptr;
    // Dividing the limit avoids an overflowing stride * height. An 8192 x 8192 surface at 32 bits
    // has stride 32768, exactly the quotient, and passes.
    if (stride_for(width, bits) > max_bytes / static_cast<std::size_t>(height)) return nullptr;
    std::shared_ptr<Surface> surface(new Surface(width, height, bits, false, bottom_up));
    if (!surface->allocate()) return nullptr;
    if (bits <= 8) {
        // The palette gets one entry for every possible index, 16 at 4 bits, so a masked value
        // cannot index past it. Colours not supplied stay black and surplus ones are ignored.
        surface->palette_.assign(std::size_t{1} << bits, black);
        std::copy_n(palette.begin(), std::min(palette.size(), surface->palette_.size()),
                    surface->palette_.begin());
    }
    return surface;
}

std::shared_ptr<Surface> Surface::screen_format(int width, int height) {
    return dib(width, height, 32, false, {});
}

std::shared_ptr<Surface> Surface::monochrome(int width, int height) {
    static constexpr Rgb black_white[] = {black, white};
    auto surface = dib(width, height, 1, false, black_white);
    // This flag is what tells the surface from a 1-bit DIB with the same palette in same_format().
    if (surface) surface->monochrome_ = true;
    return surface;
}

// The copy is top-down whatever the source's orientation. Raw values move along with the palette,
// so no colour matching takes place. The area must lie within this surface; an empty one gives
// null.
std::shared_ptr<Surface> Surface::copy(const RECT& area) const {
    const int w = area.right - area.left, h = area.bottom - area.top;
    std::shared_ptr<Surface> out(new Surface(w, h, bits_, monochrome_, false));
    if (w <= 0 || h <= 0 || !out->allocate()) return nullptr;
    out->palette_ = palette_;
    std::vector<std::uint32_t> row_values(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        read_values(area.left, area.top + y, w, row_values.data());
        out->write_values(0, y, w, row_values.data());
    }
    return out;
}

void Surface::set_palette(std::size_t first, std::span<const Rgb> colours) {
    // Surfaces above 8 bits have an empty palette, so they return here. Otherwise colours past the
    // end are dropped: four colours from entry 14 of 16 set only two.
    if (first >= palette_.size()) return;
    std::copy_n(colours.begin(), std::min(colours.size(), palette_.size() - first),
                palette_.begin() + static_cast<std::ptrdiff_t>(first));
}

// Equal formats mean that a raw value stands for the same colour in both surfaces; size and row
// order are not compared.
bool Surface::same_format(const Surface& other) const {
    return bits_ == other.bits_ && monochrome_ == other.monochrome_ && palette_ == other.palette_;
}

std::uint32_t Surface::value(int x, int y) const {
    const std::uint8_t* r = row(y);
    switch (bits_) {
    case 32: {
        std::uint32_t v;
        std::memcpy(&v, r + 4 * x, 4);
        return v;
    }
    case 24: {
        const std::uint8_t* p = r + 3 * x;
        return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    }
    case 8: return r[x];
    // Even x is the high nibble, so pixel 5 is the low half of byte 2.
    case 4: return (x & 1) ? r[x >> 1] & 0x0F : r[x >> 1] >> 4;
    // The leftmost pixel is the top bit: x = 10 reads bit 5 of byte 1.
    default: return (r[x >> 3] >> (7 - (x & 7))) & 1;
    }
}

// Bits of v beyond the depth are dropped. Below 8 bits the byte is read, changed and stored again
// so that its other pixels survive.
void Surface::set_value(int x, int y, std::uint32_t v) {
    std::uint8_t* r = row(y);
    switch (bits_) {
    case 32: std::memcpy(r + 4 * x, &v, 4); break;
    case 24: {
        std::uint8_t* p = r + 3 * x;
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        break;
    }
    case 8: r[x] = static_cast<std::uint8_t>(v); break;
    case 4: {
        std::uint8_t& b = r[x >> 1];
        b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (v & 0x0F))
                    : static_cast<std::uint8_t>((b & 0x0F) | ((v & 0x0F) << 4));
        break;
    }
    default: {
        std::uint8_t& b = r[x >> 3];
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        b = (v & 1) ? static_cast<std::uint8_t>(b | bit) : static_cast<std::uint8_t>(b & ~bit);
        break;
    }
    }
}

// Reads n raw values from one row; 32 and 8 bits avoid the per-pixel depth switch that the other
// depths go through in value().
void Surface::read_values(int x, int y, int n, std::uint32_t* out) const {
    const std::uint8_t* r = row(y);
    switch (bits_) {
    case 32: std::memcpy(out, r + 4 * x, 4 * static_cast<std::size_t>(n)); return;
    case 8:
        for (int i = 0; i < n; ++i) out[i] = r[x + i];
        return;
    default:
        for (int i = 0; i < n; ++i) out[i] = value(x + i, y);
        return;
    }
}

void Surface::write_values(int x, int y, int n, const std::uint32_t* in) {
    std::uint8_t* r = row(y);
    switch (bits_) {
    case 32: std::memcpy(r + 4 * x, in, 4 * static_cast<std::size_t>(n)); return;
    case 8:
        for (int i = 0; i < n; ++i) r[x + i] = static_cast<std::uint8_t>(in[i]);
        return;
    default:
        for (int i = 0; i < n; ++i) set_value(x + i, y, in[i]);
        return;
    }
}

Rgb Surface::colour_of(std::uint32_t v) const {
    if (bits_ > 8) return v & 0x00FFFFFFu;
    // The mask drops stray high bits, keeping the index inside the palette.
    return palette_[v & value_mask_];
}

// Clears the top byte, then matches by distance on palette surfaces. With black and white entries,
// 0x7F7F7F gives 0 and 0x808080 gives 1.
std::uint32_t Surface::value_of(Rgb colour) const {
    colour &= 0x00FFFFFFu;
    if (bits_ > 8) return colour;
    return nearest_index(palette_, colour);
}

} // namespace platform::gdi
