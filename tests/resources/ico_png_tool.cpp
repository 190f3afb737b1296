// tandro_ico_png, the packaging's icon converter: one PNG per square size of an .ico, from the
// deepest image of that size, in the icon theme's layout.
#include <png.h>

#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "resources/image_files.h"
#include "resources/rc_tool.h"

namespace {

namespace fs = std::filesystem;

struct Png {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t at(int x, int y) const {  // 0xRRGGBBAA
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        // Built by shifts, so the value is the same on any host: bytes 12 34 56 FF give
        // 0x123456FF.
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    }
};

// Uses libpng's simplified two-step read: the first call fills in the dimensions, the second
// decodes into a buffer sized from them. A failure of either gives nullopt.
std::optional<Png> read_png(const fs::path& path) {
    png_image image;
    // libpng expects the control structure zeroed, with its version set, before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    Png png{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr)) return std::nullopt;
    return png;
}

// The arguments are the icon, the output directory and the base name of the PNGs; the result is
// the exit status.
int convert(rc_test::Workspace& w, const std::string& ico) {
    return w.run_program(TANDRO_ICO_PNG_PATH, "'" + ico + "' hicolor app");
}

TEST(IcoPngTool, OneOpaquePngPerSizeFromItsDeepestImage) {
    rc_test::Workspace w;
    // Size 32 occurs twice, with the shallow blue image first, so taking the first match would
    // give blue instead of the expected green.
    w.write("app.ico", rc_test::icon_file({{16, 4, 0xFF0000}, {32, 4, 0x0000FF}, {32, 32, 0x00FF00}, {48, 32, 0x123456}}));
    ASSERT_EQ(convert(w, "app.ico"), 0);
    struct Expected {
        int size;
        std::uint32_t rgba;
    };
    for (const Expected& e : {Expected{16, 0xFF0000FF}, Expected{32, 0x00FF00FF}, Expected{48, 0x123456FF}}) {
        const std::string size = std::to_string(e.size);
        const auto png = read_png(w.dir() / "hicolor" / (size + "x" + size) / "apps" / "app.png");
        ASSERT_TRUE(png) << size;
        EXPECT_EQ(png->width, e.size);
        EXPECT_EQ(png->height, e.size);
        EXPECT_EQ(png->at(e.size / 2, e.size / 2), e.rgba) << size;
        // The corner is checked as well as the centre, so a wrongly applied mask at the edge shows
        // up too.
        EXPECT_EQ(png->at(0, e.size - 1), e.rgba) << size;
    }
    // Four images but three distinct sizes, hence three directories.
    EXPECT_EQ(std::distance(fs::directory_iterator(w.dir() / "hicolor"), fs::directory_iterator()), 3);
}

TEST(IcoPngTool, ANonIconFailsAndWritesNothing) {
    rc_test::Workspace w;
    w.write("app.ico", std::string("not an icon at all"));
    EXPECT_EQ(convert(w, "app.ico"), 1);
    EXPECT_EQ(convert(w, "missing.ico"), 1);
    // Neither failed run may leave even the top output directory behind.
    EXPECT_FALSE(fs::exists(w.dir() / "hicolor"));
}

} // namespace
