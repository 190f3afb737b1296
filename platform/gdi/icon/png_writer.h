// Screenshots: pixels to PNG with libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::gdi {

// Pixels in the screen format (0x00RRGGBB words, the top row first), `stride` bytes apart.
struct PixelView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// An 8-bit RGB PNG of the pixels; nullopt for an empty view or when libpng fails.
std::optional<std::vector<std::uint8_t>> encode_png(const PixelView& pixels);

// The same with straight alpha from each pixel's top byte (0xAARRGGBB): an 8-bit RGBA PNG.
std::optional<std::vector<std::uint8_t>> encode_png_with_alpha(const PixelView& pixels);

// Writes the PNG next to `path` and renames it into place, so a failed write leaves no file
// and a reader never sees half a picture.
bool write_png(const std::string& path, const PixelView& pixels);

} // namespace platform::gdi
