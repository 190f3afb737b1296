// tandro_ico_png: an .ico file's images as the PNG icons of a freedesktop icon theme.
//   tandro_ico_png <icon.ico> <theme-dir> <name>
// writes <theme-dir>/<N>x<N>/apps/<name>.png for every square size the file holds, from the
// deepest image of that size, with the icon's transparency as alpha.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "gdi/icon/atomic_file.h"
#include "gdi/icon/ico_decoder.h"
#include "gdi/icon/png_writer.h"

namespace {

namespace gdi = platform::gdi;

int fail(const std::string& what) {
    std::fprintf(stderr, "tandro_ico_png: %s\n", what.c_str());
    return 1;
}

// Straight alpha: the image's own for 32-bit images that carry it, else from the AND mask.
std::vector<std::uint32_t> with_alpha(const gdi::IconImage& image) {
    std::vector<std::uint32_t> pixels = image.pixels;
    if (image.has_alpha) return pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | (image.mask[i] ? 0u : 0xFF000000u);
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: tandro_ico_png <icon.ico> <theme-dir> <name>");
    const std::string source = argv[1];
    std::ifstream in(source, std::ios::binary);
    if (!in) return fail(source + ": cannot be read");
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    const auto entries = gdi::read_ico_directory(file);
    if (!entries) return fail(source + ": not an icon file, or no image in it can be read");
    // Each square size once, in the deepest colour the file has it in (the choice the layer
    // makes when a program asks for that size).
    std::set<int> sizes;
    for (const gdi::IcoEntry& entry : *entries)
        if (entry.width == entry.height) sizes.insert(entry.width);
    if (sizes.empty()) return fail(source + ": no square image");

    for (const int size : sizes) {
        const gdi::IcoEntry* entry = &gdi::best_entry(*entries, size, size);
        const auto image = gdi::decode_icon_image(entry->data);
        if (!image) return fail(source + ": the " + std::to_string(size) + " pixel image is malformed");
        const std::vector<std::uint32_t> pixels = with_alpha(*image);
        const gdi::PixelView view{reinterpret_cast<const std::uint8_t*>(pixels.data()), image->width,
                                  image->height, static_cast<std::size_t>(image->width) * 4};
        const auto png = gdi::encode_png_with_alpha(view);
        const std::filesystem::path dir = std::filesystem::path(argv[2]) /
                                          (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const std::string target = (dir / (std::string(argv[3]) + ".png")).string();
        if (!png || !gdi::write_file_atomically(target, *png)) return fail(target + ": cannot be written");
    }
    return 0;
}
