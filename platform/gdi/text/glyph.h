// A rasterised glyph as the cache keeps it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gdi::text {

// Grey coverage for colour surfaces; two-level coverage, hinted for the pixel grid, for
// monochrome ones.
enum class RenderMode : std::uint8_t { grey, mono };

struct Glyph {
    int advance = 0;  // pixels to the next pen position; the same in both modes
    int left = 0;     // ink box relative to the pen position on the baseline, y growing down
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height values, 0 (none) to 255 (full)
};

} // namespace platform::gdi::text
