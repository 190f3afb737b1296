// Small .ico, .cur and .bmp files made in memory, each image one solid colour, so a test can
// tell which image a loader picked.
#pragma once

#include <cstdint>
#include <vector>

namespace rc_test {

struct IconSpec {
    int size;            // square
    int bits;            // 4 or 32
    std::uint32_t rgb;   // 0x00RRGGBB
    bool zero_depth_in_directory = false;  // as many writers leave planes and bit count
    int hot_x = 0, hot_y = 0;              // cursors
};

// One image as an icon resource holds it: BITMAPINFOHEADER (height doubled), colour table,
// colour rows, AND-mask rows (all opaque).
std::vector<std::uint8_t> icon_image(const IconSpec& spec);

// An .ico (or .cur) file of the images, in order.
std::vector<std::uint8_t> icon_file(const std::vector<IconSpec>& images, bool cursor = false);

// A .bmp file; pixels are 0x00RRGGBB, top row first. 8 bits uses a palette of the distinct
// colours; 24 bits is stored bottom-up unless top_down.
std::vector<std::uint8_t> bmp_file(int width, int height, int bits, const std::vector<std::uint32_t>& pixels,
                                   bool top_down = false);

} // namespace rc_test
