/*
 * Turns 32-bit screen pixels into a PNG in memory: one worker checks the view, repacks its rows
 * without padding in RGB or RGBA order and hands them to libpng. The two public encoders differ
 * only in whether the fourth byte is kept. Writing to disk starts after encoding has succeeded, so
 * a rejected view never reaches the file step.
 */
#include "gdi/icon/png_writer.h"

#include "gdi/icon/atomic_file.h"

#include <png.h>

#include <cstring>

namespace platform::gdi {

namespace {

// Memory order of a pixel is B, G, R, then 0 or alpha; PNG wants R, G, B (and A).
std::optional<std::vector<std::uint8_t>> encode(const PixelView& pixels, bool alpha) {
    // A row needs four bytes per pixel, so width 3 asks for a stride of at least 12; a larger
    // stride is accepted and its padding skipped.
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.stride < static_cast<std::size_t>(pixels.width) * 4)
        return std::nullopt;

    const auto width = static_cast<std::size_t>(pixels.width);
    const std::size_t channels = alpha ? 4 : 3;
    std::vector<std::uint8_t> bytes(width * channels * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* in = pixels.data + static_cast<std::size_t>(y) * pixels.stride;
        std::uint8_t* out = bytes.data() + static_cast<std::size_t>(y) * width * channels;
        for (std::size_t x = 0; x < width; ++x, in += 4, out += channels) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (alpha) out[3] = in[3];
        }
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    // The simplified API reports errors by its result, so no longjmp crosses our frames.
    png_alloc_size_t size = 0;
    // A null buffer makes libpng only report the encoded length in size. The row stride of 0
    // declares the rows tightly packed, as the loop above left them.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, nullptr))
        return std::nullopt;
    std::vector<std::uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // The second call sets size to the bytes it wrote.
    png.resize(size);
    return png;
}

} // namespace

std::optional<std::vector<std::uint8_t>> encode_png(const PixelView& pixels) { return encode(pixels, false); }

std::optional<std::vector<std::uint8_t>> encode_png_with_alpha(const PixelView& pixels) {
    return encode(pixels, true);
}

bool write_png(const std::string& path, const PixelView& pixels) {
    const auto png = encode_png(pixels);
    return png && write_file_atomically(path, *png);
}

} // namespace platform::gdi
