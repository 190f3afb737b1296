// Screenshots to PNG: what is written reads back as the same pixels, and failures leave no file.
#include "icon_canvas.h"

#include "gdi/icon/png_writer.h"
#include "gdi/icon/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Encodes small pictures with known colours, from raw words or through a device context, and
// checks the PNG after decoding it again. The bytes pass through decode into packed RGB triples,
// and Decoded turns a triple back into a COLORREF for comparison. A failed decode leaves the size
// at 0 x 0, so a size check catches it before a pixel is read. Tests that write files share a
// fixture with a directory per test, which lets them count entries to find leftovers.
struct Decoded {
    int width = 0;
    int height = 0;
    Bytes rgb;
    COLORREF at(int x, int y) const {
        // Rows are packed without padding, three bytes per pixel: in a picture 4 wide, pixel (3,
        // 2) starts at byte (2 * 4 + 3) * 3 = 33. The caller keeps x and y inside the decoded
        // size.
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) * 3;
        return RGB(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
};

// Decoded by libpng's reader, independent of the writer.
Decoded decode(const Bytes& png) {
    png_image image;
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Decoded out;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return out;
    // The format has to be set between the two read calls, because PNG_IMAGE_SIZE and the
    // conversion both depend on it. A 3 x 2 picture then needs 18 bytes.
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return out;
    // The size is stored only after a complete read, so a picture that breaks off halfway still
    // reports 0 x 0.
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an
    // empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, the test name keeps tests of one run apart.
        dir_ = fs::temp_directory_path() /
               ("icon_png_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST(PngEncode, PixelsRoundTripInOrder) {
    // Screen-format words with a stride wider than the row: padding must not leak in.
    const std::uint32_t words[2][4] = {{0x00FF0000, 0x0000FF00, 0x000000FF, 0xDEADBEEF},
                                       {0x00102030, 0x00FFFFFF, 0x00000000, 0xDEADBEEF}};
    // The stride is 16 bytes for 3 visible pixels. Taking 3 * 4 = 12 instead would start the
    // second row at the 0xDEADBEEF word.
    const platform::gdi::PixelView view{reinterpret_cast<const std::uint8_t*>(words), 3, 2, 16};
    const auto png = platform::gdi::encode_png(view);
    ASSERT_TRUE(png);
    const Decoded d = decode(*png);
    ASSERT_EQ(d.width, 3);
    ASSERT_EQ(d.height, 2);
    // The words hold red in bits 16 to 23, while a COLORREF holds it in the low byte, so a missed
    // swap would turn this pixel blue.
    EXPECT_EQ(d.at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(d.at(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(d.at(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(d.at(0, 1), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(d.at(1, 1), RGB(255, 255, 255));
}

TEST(PngEncode, EmptyOrInconsistentViewsFail) {
    const std::uint32_t word = 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(&word);
    EXPECT_FALSE(platform::gdi::encode_png(platform::gdi::PixelView{}));
    EXPECT_FALSE(platform::gdi::encode_png(platform::gdi::PixelView{data, 0, 1, 4}));
    // Two pixels need 8 bytes but the stride gives 4, so the view contradicts itself.
    EXPECT_FALSE(platform::gdi::encode_png(platform::gdi::PixelView{data, 2, 1, 4}));
}

TEST_F(PngFiles, DcScreenshotShowsWhatWasDrawn) {
    icon_test::Canvas canvas(4, 3, RGB(1, 2, 3));
    SetPixel(canvas.dc(), 3, 2, RGB(200, 100, 50));
    const fs::path path = dir_ / "shot.png";
    ASSERT_TRUE(platform::gdi::write_png(path.string(), canvas.dc()));
    const Decoded d = decode(read_file(path));
    ASSERT_EQ(d.width, 4);
    ASSERT_EQ(d.height, 3);
    EXPECT_EQ(d.at(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(d.at(3, 2), RGB(200, 100, 50));
    // Nothing but the picture is left in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
}

TEST_F(PngFiles, OtherLayoutsAreConvertedTopRowFirst) {
    // A bottom-up 8-bit DIB section and a monochrome bitmap.
    struct {
        // BITMAPINFO declares room for one colour only, so this struct puts a second one directly
        // behind the header.
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    // The positive height of 2 makes the rows bottom-up, and the 2 near the end is the number of
    // colour table entries.
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    info.colours[0] = RGBQUAD{0, 0, 255, 0};  // red
    info.colours[1] = RGBQUAD{255, 0, 0, 0};  // blue
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                   &bits, nullptr, 0);
    ASSERT_TRUE(dib && bits);
    // Memory row 0 is the bottom of the picture: make the bottom row blue.
    static_cast<std::uint8_t*>(bits)[0] = 1;
    // Rows are padded to four bytes: bytes 0 and 1 are the two pixels of the bottom row, and the
    // top row starts at byte 4 with index 0, red.
    static_cast<std::uint8_t*>(bits)[1] = 1;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    const fs::path path = dir_ / "dib.png";
    ASSERT_TRUE(platform::gdi::write_png(path.string(), dc));
    Decoded d = decode(read_file(path));
    EXPECT_EQ(d.at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(d.at(1, 1), RGB(0, 0, 255));
    SelectObject(dc, old);
    DeleteObject(dib);

    icon_test::Canvas mono(2, 1, icon_test::white, true);
    SetPixel(mono.dc(), 0, 0, icon_test::black);
    // The path already holds the first picture, so this write also has to replace an existing
    // file.
    ASSERT_TRUE(platform::gdi::write_png(path.string(), mono.dc()));
    d = decode(read_file(path));
    EXPECT_EQ(d.at(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(d.at(1, 0), RGB(255, 255, 255));
    DeleteDC(dc);
}

TEST_F(PngFiles, FailuresLeaveNothingBehind) {
    icon_test::Canvas canvas(2, 2, RGB(0, 0, 0));
    EXPECT_FALSE(platform::gdi::write_png((dir_ / "missing" / "shot.png").string(), canvas.dc()));
    EXPECT_FALSE(platform::gdi::write_png("", canvas.dc()));
    EXPECT_FALSE(platform::gdi::write_png((dir_ / "bad.png").string(), reinterpret_cast<HDC>(0x5550)));
    // A directory where the file should go: the rename fails and the temporary goes away.
    fs::create_directory(dir_ / "taken.png");
    EXPECT_FALSE(platform::gdi::write_png((dir_ / "taken.png").string(), canvas.dc()));
    // The one entry is the directory taken.png made above. A leftover temporary or a bad.png would
    // raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
}

} // namespace
