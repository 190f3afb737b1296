/*
 * Packs a view's four-byte pixels into tight RGB rows, has libpng encode them in memory and passes
 * the finished bytes to the atomic writer. Encoding is complete before the path is touched, so a
 * picture that fails to encode never reaches the file system.
 */
#include "gdi/icon/png_writer.h"

#include "gdi/icon/atomic_file.h"

#include <png.h>

#include <cstring>

namespace platform::gdi {

std::optional<std::vector<std::uint8_t>> encode_png(const PixelView& pixels) {
    // A stride longer than a row is fine, since the padding is skipped; a 3-pixel row needs at
    // least 12 bytes.
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.stride < static_cast<std::size_t>(pixels.width) * 4)
        return std::nullopt;

    const auto width = static_cast<std::size_t>(pixels.width);
    std::vector<std::uint8_t> rgb(width * 3 * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* in = pixels.data + static_cast<std::size_t>(y) * pixels.stride;
        std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x, in += 4, out += 3) {
            // Memory order of a screen pixel is B, G, R, 0.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGB;

    // The simplified API reports errors by its result, so no longjmp crosses our frames.
    png_alloc_size_t size = 0;
    // With a null buffer libpng just works out the size. The row stride of 0 means rows without
    // padding, which is how rgb is filled.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
        return std::nullopt;
    std::vector<std::uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // The second call sets size to the bytes it wrote.
    png.resize(size);
    return png;
}

bool write_png(const std::string& path, const PixelView& pixels) {
    const auto png = encode_png(pixels);
    return png && write_file_atomically(path, *png);
}

} // namespace platform::gdi
