/*
 * Builds icon, cursor and bitmap files byte by byte in memory, with every number little-endian.
 * Both kinds share one header writer and one row-size rule; an icon file is a directory followed
 * by the finished images, and a bitmap file is a file header put before a finished DIB. The image
 * data is made first in each case, because sizes and offsets in front of it depend on its length.
 * Arguments are not checked, so callers must pass supported depths and width * height pixels.
 */
#include "resources/image_files.h"
#include "support/little_endian.h"

#include <algorithm>

namespace rc_test {
namespace {

using test_support::put16;
using test_support::put32;

// Writes the 40 bytes of a BITMAPINFOHEADER. A negative height goes out in two's complement, which
// marks the rows as stored top-down.
void info_header(std::vector<std::uint8_t>& b, int width, int height, int bits, std::uint32_t colours) {
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(bits));
    for (int i = 0; i < 4; ++i) put32(b, 0);  // compression, image size, resolution
    put32(b, colours);
    put32(b, 0);
}
// Bytes in one row, rounded up to a multiple of four: 3 pixels of 8 bits give (24 + 31) / 32 * 4 =
// 4.
std::size_t stride(int width, int bits) { return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4; }

} // namespace

std::vector<std::uint8_t> icon_image(const IconSpec& s) {
    std::vector<std::uint8_t> b;
    info_header(b, s.size, 2 * s.size, s.bits, s.bits == 4 ? 16 : 0);
    if (s.bits == 4) {
        put32(b, s.rgb);  // entry 0 is the colour; RGBQUAD is blue, green, red, 0
        for (int i = 1; i < 16; ++i) put32(b, 0);
    }
    for (int y = 0; y < s.size; ++y) {
        // At 4 bits the zeros are already right: each pixel is index 0, the one coloured palette
        // entry.
        std::vector<std::uint8_t> row(stride(s.size, s.bits), 0);
        if (s.bits == 32) {
            for (int x = 0; x < s.size; ++x) {
                // Without the alpha byte a 32-bit image could be taken as fully transparent.
                const std::uint32_t opaque = s.rgb | 0xFF000000u;
                for (int k = 0; k < 4; ++k) row[static_cast<std::size_t>(4 * x + k)] = static_cast<std::uint8_t>(opaque >> (8 * k));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    b.insert(b.end(), stride(s.size, 1) * static_cast<std::size_t>(s.size), 0);
    return b;
}

std::vector<std::uint8_t> icon_file(const std::vector<IconSpec>& images, bool cursor) {
    std::vector<std::uint8_t> b;
    put16(b, 0);
    put16(b, cursor ? 2 : 1);
    put16(b, static_cast<std::uint32_t>(images.size()));
    std::vector<std::vector<std::uint8_t>> data;
    for (const IconSpec& s : images) data.push_back(icon_image(s));
    // The first image follows the 6-byte header and 16 bytes per entry: 38 for two images.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconSpec& s = images[i];
        b.push_back(static_cast<std::uint8_t>(s.size));
        b.push_back(static_cast<std::uint8_t>(s.size));
        b.push_back(s.bits == 4 ? 16 : 0);
        b.push_back(0);
        // A cursor entry holds the hot spot where an icon entry holds planes and bit count.
        if (cursor) {
            put16(b, static_cast<std::uint32_t>(s.hot_x));
            put16(b, static_cast<std::uint32_t>(s.hot_y));
        } else {
            put16(b, s.zero_depth_in_directory ? 0 : 1);
            put16(b, s.zero_depth_in_directory ? 0 : static_cast<std::uint32_t>(s.bits));
        }
        put32(b, static_cast<std::uint32_t>(data[i].size()));
        put32(b, offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const auto& d : data) b.insert(b.end(), d.begin(), d.end());
    return b;
}

std::vector<std::uint8_t> bmp_file(int width, int height, int bits, const std::vector<std::uint32_t>& pixels,
                                   bool top_down) {
    std::vector<std::uint32_t> palette;
    if (bits == 8) {
        for (std::uint32_t p : pixels) {
            // Colours get their index in order of first use. An index is one byte, so at most 256
            // distinct colours fit.
            if (std::find(palette.begin(), palette.end(), p) == palette.end()) palette.push_back(p);
        }
    }
    std::vector<std::uint8_t> dib;
    info_header(dib, width, top_down ? -height : height, bits, static_cast<std::uint32_t>(palette.size()));
    for (std::uint32_t p : palette) put32(dib, p);
    for (int row = 0; row < height; ++row) {
        // The first stored row of a bottom-up file is the last of the picture: with height 2, row
        // 0 takes y = 1.
        const int y = top_down ? row : height - 1 - row;
        std::vector<std::uint8_t> line(stride(width, bits), 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            if (bits == 8) {
                line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(std::find(palette.begin(), palette.end(), p) - palette.begin());
            } else {
                for (int k = 0; k < 3; ++k) line[static_cast<std::size_t>(3 * x + k)] = static_cast<std::uint8_t>(p >> (8 * k));
            }
        }
        dib.insert(dib.end(), line.begin(), line.end());
    }
    std::vector<std::uint8_t> file = {'B', 'M'};
    put32(file, static_cast<std::uint32_t>(14 + dib.size()));
    put32(file, 0);
    // Pixels start after both headers and the palette: 78 with six colours.
    put32(file, static_cast<std::uint32_t>(14 + 40 + 4 * palette.size()));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

} // namespace rc_test
