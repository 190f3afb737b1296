/*
 * Turns the bytes of an uncompressed DIB into a GDI bitmap. parse checks the header, colour table
 * and row extent and yields a description whose rows still point into the input. From there an
 * unstretched DIB section can keep the source layout and take the rows as they are; other requests
 * are resampled into top-down 32-bit pixels through pixel. Later steps index without further
 * length checks, so they depend on parse having accepted the data.
 */
#include "user/resource/dib_bitmap.h"

#include "kernel/fail.h"

#include <platform/win32/gdi.h>
#include <platform/win32/resource.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::user::resources {
namespace {

// This limit alone is not enough: 16384 by 16384 is 2^28 pixels, four times max_pixels, so the
// area is checked as well.
constexpr std::int64_t max_side = 16384;
// A bitmap is decoded to 32-bit pixels; past 64 M of them (256 MB) a forged header or a
// stretch request could only exhaust memory.
constexpr std::int64_t max_pixels = std::int64_t{1} << 26;
constexpr std::uint32_t info_header = 40;
constexpr std::size_t mask_bytes = 12;  // BI_BITFIELDS red, green and blue masks

// Little-endian reads without a bounds check; callers must have made sure that the bytes exist.
std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

// The palette is a copy, but rows is a view of the caller's bytes, so a Dib must not outlive the
// data it was parsed from.
struct Dib {
    int width = 0, height = 0, bits = 0;
    bool bottom_up = true;
    std::vector<std::uint32_t> palette;    // 0x00RRGGBB
    std::span<const std::uint8_t> rows;    // as stored, each padded to 4 bytes
    std::size_t stride = 0;
};

// rows_at is counted from the start of the DIB header, not of a file. Anything malformed or
// unsupported gives nullopt, which bitmap_from_dib reports as ERROR_INVALID_DATA.
std::optional<Dib> parse(std::span<const std::uint8_t> b, std::size_t rows_at) {
    if (b.size() < 12) return std::nullopt;
    const std::uint32_t header = u32(b, 0);
    // Once this passes, the fixed fields read below lie inside the data: the 12-byte header was
    // covered by the first check, and a longer one has at least 40 bytes present.
    if (header != 12 && (header < 40 || header > b.size())) return std::nullopt;
    Dib d;
    std::int64_t width, height;
    std::uint32_t planes, compression = BI_RGB, colours_used = 0;
    std::size_t entry_size = 4;
    // The core header has unsigned 16-bit sizes and 3-byte colour entries, and no compression or
    // colour count, so those keep their defaults.
    if (header == 12) {
        width = u16(b, 4);
        height = u16(b, 6);
        planes = u16(b, 8);
        d.bits = static_cast<int>(u16(b, 10));
        entry_size = 3;
    } else {
        width = static_cast<std::int32_t>(u32(b, 4));
        height = static_cast<std::int32_t>(u32(b, 8));
        planes = u16(b, 12);
        d.bits = static_cast<int>(u16(b, 14));
        compression = u32(b, 16);
        colours_used = u32(b, 32);
    }
    std::size_t at = header;
    if (compression == BI_BITFIELDS && d.bits == 32) {
        // Only the layout of a plain 32-bit DIB: red, green and blue masks in that order, after
        // a 40-byte header or inside a later, longer one.
        if (header == info_header) at += mask_bytes;
        else if (header < info_header + mask_bytes) return std::nullopt;
        // Needed for the 40-byte header, whose masks lie beyond the length checked so far. It also
        // keeps `at` within the data, so the subtractions below cannot wrap.
        if (b.size() < info_header + mask_bytes) return std::nullopt;
        if (u32(b, 40) != 0xFF0000u || u32(b, 44) != 0xFF00u || u32(b, 48) != 0xFFu) return std::nullopt;
    } else if (compression != BI_RGB) {
        return std::nullopt;
    }
    // The sides are still 64-bit here, so negating the height and the products further down cannot
    // overflow. A negative height is allowed and means that the top row is stored first.
    if (planes != 1 || width <= 0 || width > max_side || height == 0 || height > max_side || height < -max_side) return std::nullopt;
    if (d.bits != 1 && d.bits != 4 && d.bits != 8 && d.bits != 24 && d.bits != 32) return std::nullopt;
    d.width = static_cast<int>(width);
    d.height = static_cast<int>(height < 0 ? -height : height);
    d.bottom_up = height > 0;
    if (std::int64_t{d.width} * d.height > max_pixels) return std::nullopt;
    if (d.bits <= 8) {
        // A count of 0, or one too large for the depth, means the full table: at 4 bits, 0 and 300
        // both give 16 entries, while 10 gives 10.
        const std::size_t entries = colours_used && colours_used < (1u << d.bits) ? colours_used : (1u << d.bits);
        if (b.size() - at < entries * entry_size) return std::nullopt;
        for (std::size_t i = 0; i < entries; ++i, at += entry_size) {
            d.palette.push_back(static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
                                (static_cast<std::uint32_t>(b[at + 2]) << 16));
        }
    } else {
        // A deeper DIB may still carry a table (a palette hint for 256-colour screens): the
        // rows follow it.
        if ((b.size() - at) / entry_size < colours_used) return std::nullopt;
        at += colours_used * entry_size;
    }
    // Rounds the row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, which become 4
    // units or 16 bytes.
    d.stride = (static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.bits) + 31) / 32 * 4;
    // An offset that points into the header or colour table is ignored, and the rows then start
    // right after the table.
    if (rows_at > at) at = rows_at;
    // Tests `at` first so that the subtraction cannot wrap, then requires every row in full,
    // including the padding of the last one.
    if (at > b.size() || b.size() - at < d.stride * static_cast<std::size_t>(d.height)) return std::nullopt;
    d.rows = b.subspan(at, d.stride * static_cast<std::size_t>(d.height));
    return d;
}

// Pixel (x, y), y from the top, as 0x00RRGGBB.
std::uint32_t pixel(const Dib& d, int x, int y) {
    // In a bottom-up bitmap of height 10, y 0 reads stored row 9.
    const std::size_t row = static_cast<std::size_t>(d.bottom_up ? d.height - 1 - y : y) * d.stride;
    const std::uint8_t* p = d.rows.data() + row;
    const auto ux = static_cast<std::size_t>(x);
    // The table may be shorter than the depth allows, so an index past its end reads as black
    // instead of running off the vector.
    auto indexed = [&](std::uint32_t index) { return index < d.palette.size() ? d.palette[index] : 0u; };
    switch (d.bits) {
    // The leftmost pixel is the highest bit: x 10 is bit 5 of byte 1. The 4-bit case likewise
    // takes the high half of a byte first.
    case 1: return indexed((p[ux / 8] >> (7 - ux % 8)) & 1);
    case 4: return indexed((p[ux / 2] >> (ux % 2 ? 0 : 4)) & 0xF);
    case 8: return indexed(p[ux]);
    case 24: return p[3 * ux] | (p[3 * ux + 1] << 8) | (static_cast<std::uint32_t>(p[3 * ux + 2]) << 16);
    // The fourth byte of a 32-bit pixel is dropped, so the result has 0 in its top byte.
    default: return p[4 * ux] | (p[4 * ux + 1] << 8) | (static_cast<std::uint32_t>(p[4 * ux + 2]) << 16);
    }
}

// A DIB section in the resource's own layout: its depth, row order, masks and colour table
// behind a plain 40-byte header, whatever header the resource had, and its rows.
HBITMAP same_layout_section(const Dib& d, bool bitfields) {
    // Sized for the header, three masks and the palette. Masks and palette can share the place
    // after the header because masks occur only at 32 bits, where parse leaves the palette empty.
    std::vector<std::uint32_t> info((info_header + mask_bytes) / 4 + d.palette.size());
    BITMAPINFOHEADER header{};
    header.biSize = info_header;
    header.biWidth = d.width;
    header.biHeight = d.bottom_up ? d.height : -d.height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(d.bits);
    header.biCompression = bitfields ? BI_BITFIELDS : BI_RGB;
    header.biClrUsed = static_cast<DWORD>(d.palette.size());
    std::memcpy(info.data(), &header, sizeof header);
    std::uint32_t* const table = info.data() + info_header / 4;
    if (bitfields) {
        table[0] = 0xFF0000u;
        table[1] = 0xFF00u;
        table[2] = 0xFFu;
    }
    std::copy(d.palette.begin(), d.palette.end(), table);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    // The rows can be copied in one block because the section has the same width, depth and row
    // order, and DIB section rows are padded to 4 bytes too.
    if (bitmap && bits) std::memcpy(bits, d.rows.data(), d.rows.size());
    return bitmap;
}

// A top-down 32-bit DIB section holding `pixels`.
HBITMAP direct_section(int width, int height, const std::vector<std::uint32_t>& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height makes the section top-down, matching the order in which the pixels were
    // produced.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    return bitmap;
}

} // namespace

HBITMAP bitmap_from_dib(std::span<const std::uint8_t> dib, int cx, int cy, UINT flags, std::size_t rows_at) {
    const std::optional<Dib> d = parse(dib, rows_at);
    if (!d) return platform::fail<HBITMAP>(ERROR_INVALID_DATA);
    // Each side falls back separately, without keeping proportions: a 16 by 16 source with cx 32
    // and cy 0 becomes 32 by 16.
    const int width = cx > 0 ? cx : d->width, height = cy > 0 ? cy : d->height;
    // Checked again because the requested size is independent of the source size that parse
    // limited.
    if (width > max_side || height > max_side || std::int64_t{width} * height > max_pixels)
        return platform::fail<HBITMAP>(ERROR_INVALID_PARAMETER);
    const bool dib_section = (flags & LR_CREATEDIBSECTION) != 0;
    // A 12-byte header is left to the conversion below, since it has no compression field at
    // offset 16 to read.
    if (dib_section && width == d->width && height == d->height && u32(dib, 0) >= info_header) {
        return same_layout_section(*d, u32(dib, 16) == BI_BITFIELDS);
    }
    // Nearest source pixel for each target pixel, top row first.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Scales by integer division, which stays below the source size: from 2 pixels to 4,
            // targets 0 and 1 read source 0, and 2 and 3 read source 1.
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                pixel(*d, static_cast<int>(static_cast<std::int64_t>(x) * d->width / width),
                      static_cast<int>(static_cast<std::int64_t>(y) * d->height / height));
        }
    }
    return dib_section ? direct_section(width, height, pixels) : CreateBitmap(width, height, 1, 32, pixels.data());
}

} // namespace platform::user::resources
