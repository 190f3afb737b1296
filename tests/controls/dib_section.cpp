// CDibSection: the block's layout, the palette and pixel setters, drawing, and the .bmp file.
#include <controls/DibSection.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The expected layout of one bitmap. The sizes build on each other: stride times height gives
// image, and header, palette and image give total.
struct LayoutCase {
    int width;
    int height;
    WORD bits;
    // Bytes per row, rounded up to a multiple of four. Ten pixels at 8 bits need 10 bytes and take
    // 12; 33 pixels at 1 bit need 5 bytes and take 8.
    DWORD stride;
    // Two to the power of the depth up to 8 bits, and zero for the deeper formats, which have no
    // palette.
    WORD colors;
    DWORD image;
    // For the first case 40 + 4 * 256 + 36 = 1100 bytes.
    DWORD total;
};

class DibLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DibLayout, StrideSizesAndHeader) {
    const LayoutCase c = GetParam();
    CDibSection dib;
    BITMAPINFO* pBMI = dib.Create(c.width, c.height, c.bits);
    ASSERT_TRUE(pBMI);
    EXPECT_EQ(dib.GetStride(), c.stride);
    EXPECT_EQ(dib.GetColorCount(), c.colors);
    EXPECT_EQ(dib.GetPaletteSize(), 4u * c.colors);
    EXPECT_EQ(dib.GetTotalSize(), c.total);
    EXPECT_EQ(dib.GetWidth(), c.width);
    EXPECT_EQ(dib.GetHeight(), c.height);
    EXPECT_EQ(dib.GetBitCount(), c.bits);
    // Header, palette and pixels share one block, so the pixels start right after the last palette
    // entry.
    EXPECT_EQ(dib.GetBits(), reinterpret_cast<BYTE*>(pBMI) + 40 + 4 * c.colors);

    const BITMAPINFOHEADER& h = pBMI->bmiHeader;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, c.width);
    EXPECT_EQ(h.biHeight, c.height);  // positive: bottom-up
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, c.bits);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    // Filled in although the format allows zero here for uncompressed bitmaps.
    EXPECT_EQ(h.biSizeImage, c.image);
    EXPECT_EQ(h.biXPelsPerMeter, 0);
    // Zero means the full palette for the depth, not an empty one.
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(h.biClrImportant, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DibLayout,
    ::testing::Values(LayoutCase{10, 3, 8, 12, 256, 36, 1100}, LayoutCase{10, 3, 24, 32, 0, 96, 136},
                      LayoutCase{10, 3, 1, 4, 2, 12, 60}, LayoutCase{9, 2, 4, 8, 16, 16, 120},
                      LayoutCase{33, 1, 1, 8, 2, 8, 56}, LayoutCase{3, 2, 32, 12, 0, 24, 64},
                      LayoutCase{3, 1, 16, 8, 0, 8, 48}));

TEST(DibSection, StartsAndEndsEmpty) {
    CDibSection dib;
    EXPECT_EQ(dib.GetBits(), nullptr);
    EXPECT_EQ(dib.GetTotalSize(), 0u);
    EXPECT_EQ(dib.GetWidth(), 0);
    // A real bitmap comes in between, so the checks below show that Destroy resets the sizes along
    // with the block.
    ASSERT_TRUE(dib.Create(4, 4, 8));
    dib.Destroy();
    EXPECT_EQ(dib.GetBits(), nullptr);
    EXPECT_EQ(dib.GetColorCount(), 0);
    EXPECT_EQ(dib.GetStride(), 0u);
    EXPECT_EQ(dib.GetTotalSize(), 0u);
    // The setters do nothing on an empty object.
    dib.Fill(3);
    dib.SetPixelIndex(0, 0, 1);
    dib.SetGrayPalette();
    dib.SetPaletteEntry(0, 1, 2, 3);
    EXPECT_FALSE(dib.Save("/tmp/never-written.bmp"));
}

TEST(DibSection, RefusesSizesAndDepthsItCannotHold) {
    CDibSection dib;
    struct Case {
        int w, h;
        WORD bits;
    };
    // In order: no width, a negative height (so no top-down bitmaps), two depths that do not
    // exist, and a size whose byte count does not fit in 32 bits.
    for (const Case c : {Case{0, 3, 8}, Case{3, -1, 8}, Case{4, 4, 0}, Case{4, 4, 7},
                         Case{0x7FFFFFFF, 0x7FFFFFFF, 32}}) {
        // A valid bitmap is made before each refused one, so the null pointer further down shows
        // that a failed Create also drops the old block.
        ASSERT_TRUE(dib.Create(2, 2, 8));
        EXPECT_EQ(dib.Create(c.w, c.h, c.bits), nullptr) << c.w << "x" << c.h << "x" << c.bits;
        EXPECT_EQ(dib.GetBits(), nullptr);
    }
}

// Steps back from the pixels to the start of the palette, then forward four bytes per entry. With
// 16 colours the palette takes 64 bytes, so entry 3 sits 52 bytes before the pixels. The object
// must hold a bitmap with more than i colours.
RGBQUAD Entry(const CDibSection& dib, int i) {
    RGBQUAD q;
    std::memcpy(&q, dib.GetBits() - dib.GetPaletteSize() + 4 * i, 4);
    return q;
}

// Compares the reserved byte too, so it must be zero wherever a test expects zero.
bool Same(RGBQUAD a, RGBQUAD b) { return std::memcmp(&a, &b, 4) == 0; }

TEST(DibPalette, EntriesAreBlueGreenRedZero) {
    CDibSection dib;
    dib.Create(2, 2, 4);
    dib.SetPaletteEntry(3, 10, 20, 30);
    // The setter takes red, green, blue; the table stores them the other way round.
    EXPECT_TRUE(Same(Entry(dib, 3), RGBQUAD{30, 20, 10, 0}));
    // Index 255 of a 16-colour table is past its end: nothing changes, before or after it.
    const Bytes before(dib.GetBits() - 64, dib.GetBits() + dib.GetStride() * 2);
    // Entry 16 would land on the first pixels and entry 255 beyond the end of the block, which is
    // why the snapshot covers the pixels as well as the 64 palette bytes.
    dib.SetPaletteEntry(255, 1, 1, 1);
    dib.SetPaletteEntry(16, 1, 1, 1);
    EXPECT_EQ(Bytes(dib.GetBits() - 64, dib.GetBits() + dib.GetStride() * 2), before);

    const RGBQUAD q = CDibSection::ToRGBQuad(RGB(1, 2, 3));
    EXPECT_TRUE(Same(q, RGBQUAD{3, 2, 1, 0}));

    CDibSection direct;
    direct.Create(2, 2, 24);
    const Bytes pixels(direct.GetBits(), direct.GetBits() + 12);
    // Without a palette the table would begin where the pixels do, so a setter that skipped the
    // colour count would overwrite the picture.
    direct.SetPaletteEntry(0, 9, 9, 9);
    direct.SetGrayPalette();
    direct.BlendPalette(RGB(255, 0, 0), 50);
    EXPECT_EQ(Bytes(direct.GetBits(), direct.GetBits() + 12), pixels);
}

TEST(DibPalette, GreyRampsForEachDepth) {
    struct Case {
        WORD bits;
        int index;
        BYTE value;
    };
    // At 8 and 4 bits an entry's grey equals its index, except that the last one is 255. The 4-bit
    // ramp is therefore not stretched: entry 14 is just 14 and entry 15 jumps to white.
    for (const Case c : {Case{8, 0, 0}, Case{8, 100, 100}, Case{8, 255, 255}, Case{4, 0, 0},
                         Case{4, 1, 1}, Case{4, 14, 14}, Case{4, 15, 255}, Case{1, 0, 0},
                         Case{1, 1, 255}}) {
        CDibSection dib;
        dib.Create(1, 1, c.bits);
        dib.SetGrayPalette();
        EXPECT_TRUE(Same(Entry(dib, c.index), RGBQUAD{c.value, c.value, c.value, 0}))
            << c.bits << " bits, entry " << c.index;
    }
}

TEST(DibPalette, BlendMovesTowardTheTargetByPercent) {
    struct Case {
        UINT percent;
        // Written in memory order, so blue comes first.
        RGBQUAD want;  // entry (200, 100, 50) blended toward RGB(0, 200, 255)
    };
    // At 50 percent blue goes from 50 toward 255 by 102.5 and ends at 152, the fraction dropped;
    // green reaches 150 and red 100. At 33 percent red falls by 66 to 134. Anything above 100
    // percent counts as 100.
    for (const Case c : {Case{0, {50, 100, 200, 0}}, Case{50, {152, 150, 100, 0}},
                         Case{33, {117, 133, 134, 0}}, Case{100, {255, 200, 0, 0}},
                         Case{150, {255, 200, 0, 0}}}) {
        CDibSection dib;
        dib.Create(1, 1, 8);
        // The counter is an int because a BYTE would wrap from 255 to 0 and never end the loop.
        // All entries are equal, so checking the first and the last shows that the blend covers
        // the whole table.
        for (int i = 0; i < 256; ++i) dib.SetPaletteEntry(static_cast<BYTE>(i), 200, 100, 50);
        dib.BlendPalette(RGB(0, 200, 255), c.percent);
        EXPECT_TRUE(Same(Entry(dib, 0), c.want)) << c.percent;
        EXPECT_TRUE(Same(Entry(dib, 255), c.want)) << c.percent;
    }
}

TEST(DibPixels, RowZeroIsTheTopOfThePicture) {
    CDibSection dib;
    dib.Create(10, 3, 8);
    dib.Fill(7);
    // Three rows of 12 bytes: Fill writes the two padding bytes of each row too.
    for (DWORD i = 0; i < 36; ++i) ASSERT_EQ(dib.GetBits()[i], 7);
    dib.SetPixelIndex(2, 0, 42);
    // Rows are stored bottom-up, so the offset is (3 - 1 - y) * 12 + x, here 26.
    EXPECT_EQ(dib.GetBits()[2 * 12 + 2], 42);  // the last row in memory
    dib.SetPixelIndex(9, 2, 43);
    EXPECT_EQ(dib.GetBits()[9], 43);
    // Outside the picture: ignored, padding included.
    const Bytes before(dib.GetBits(), dib.GetBits() + 36);
    // By the same formula (10, 0) would hit a padding byte at 34, (0, -1) the first byte past the
    // pixels at 36, and (0, 3) a palette byte 12 before them.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{10, 0}, std::pair{0, 3}})
        dib.SetPixelIndex(x, y, 99);
    EXPECT_EQ(Bytes(dib.GetBits(), dib.GetBits() + 36), before);
}

TEST(DibPixels, SetPixelIndexStaysInsideSmallDepths) {
    // One byte per pixel in a 1-bit bitmap: the top row's far pixels would land past the
    // block, so they are dropped.
    CDibSection dib;
    dib.Create(40, 2, 1);
    dib.Fill(0);
    // Forty 1-bit pixels make a stride of 8 and an image of 16 bytes. One byte per pixel would put
    // this one at 8 + 39 = 47, while the next call lands at 3 and is kept.
    dib.SetPixelIndex(39, 0, 1);
    dib.SetPixelIndex(3, 1, 5);
    EXPECT_EQ(dib.GetBits()[3], 5);
}

TEST(DibSection, CopyFromCopiesTheWholeBlock) {
    CDibSection src;
    src.Create(5, 2, 8);
    src.SetGrayPalette();
    src.SetPaletteEntry(9, 1, 2, 3);
    src.Fill(4);
    src.SetPixelIndex(1, 1, 200);
    CDibSection dst;
    // The target starts with another size and depth, so the copy has to replace the block and
    // every value derived from it.
    dst.Create(1, 1, 24);
    dst.CopyFrom(src);
    ASSERT_EQ(dst.GetTotalSize(), src.GetTotalSize());
    EXPECT_EQ(dst.GetWidth(), 5);
    EXPECT_EQ(dst.GetColorCount(), 256);
    // Goes back over the palette and the 40-byte header to the start of the block, so the
    // comparison covers all of it.
    const auto* a = dst.GetBits() - dst.GetPaletteSize() - 40;
    const auto* b = src.GetBits() - src.GetPaletteSize() - 40;
    EXPECT_EQ(std::memcmp(a, b, src.GetTotalSize()), 0);
    // Equal content at a different address: each object has its own block.
    EXPECT_NE(dst.GetBits(), src.GetBits());

    CDibSection empty;
    // Copying an empty object empties the target instead of leaving the old picture.
    dst.CopyFrom(empty);
    EXPECT_EQ(dst.GetBits(), nullptr);
}

// A 32-bit memory DC to draw into.
class Target {
public:
    // The initialisers run in the order the members are declared: the DC and the bitmap have to
    // exist before one is selected into the other.
    Target(int cx, int cy)
        : m_hdc(CreateCompatibleDC(nullptr)), m_hbm(CreateBitmap(cx, cy, 1, 32, nullptr)),
          m_hOld(SelectObject(m_hdc, m_hbm)) {}
    ~Target() {
        // The bitmap has to leave the DC before it can be deleted.
        SelectObject(m_hdc, m_hOld);
        DeleteDC(m_hdc);
        DeleteObject(m_hbm);
    }
    HDC dc() const { return m_hdc; }
    COLORREF at(int x, int y) const { return GetPixel(m_hdc, x, y); }

private:
    HDC m_hdc;
    HBITMAP m_hbm;
    HGDIOBJ m_hOld;
};

TEST(DibDraw, ShowsPixelChangesAtOnceAndPaletteChangesAfterCreate) {
    CDibSection dib;
    dib.Create(3, 2, 8);
    dib.SetPaletteEntry(0, 0, 0, 0);
    dib.SetPaletteEntry(1, 255, 0, 0);
    dib.SetPaletteEntry(2, 0, 0, 255);
    dib.Fill(0);
    dib.SetPixelIndex(2, 0, 1);
    Target target(6, 4);
    dib.Draw(target.dc(), 1, 1);
    EXPECT_EQ(target.at(3, 1), RGB(255, 0, 0));  // (2, 0) of the picture at (1, 1)
    EXPECT_EQ(target.at(1, 2), RGB(0, 0, 0));
    EXPECT_EQ(target.at(4, 1), RGB(0, 0, 0));    // beyond the picture: untouched

    dib.SetPixelIndex(0, 1, 2);
    dib.SetPaletteEntry(1, 0, 255, 0);  // read only when the section is made
    // Draws again without a new Create. The pixel set above shows at once because the section
    // reads the object's own pixels; the new palette entry does not.
    dib.Draw(target.dc(), 1, 1);
    EXPECT_EQ(target.at(1, 2), RGB(0, 0, 255));
    EXPECT_EQ(target.at(3, 1), RGB(255, 0, 0));

    CDibSection copy;
    copy.CopyFrom(dib);
    copy.Draw(target.dc(), 1, 1);
    // The copy makes its own section from a block that already holds the green entry, so the pixel
    // that stayed red above is green here.
    EXPECT_EQ(target.at(3, 1), RGB(0, 255, 0));
}

TEST(DibDraw, EmptyObjectOrBadDcDrawsNothing) {
    Target target(2, 2);
    CDibSection empty;
    empty.Draw(target.dc(), 0, 0);
    CDibSection dib;
    dib.Create(2, 2, 24);
    // A handle that names no DC. The draw after it must still work, so a failed one may not spoil
    // the object.
    dib.Draw(reinterpret_cast<HDC>(0x4440), 0, 0);
    dib.Fill(0xFF);
    dib.Draw(target.dc(), 0, 0);
    EXPECT_EQ(target.at(1, 1), RGB(255, 255, 255));
}

class DibSave : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directory.
        m_dir = fs::temp_directory_path() /
                ("dib_save_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // A file that cannot be opened gives an empty result, so the size checks catch it.
    static Bytes Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Reads a little-endian value. The top byte is made unsigned before the shift, so that it is
    // not pushed into the sign bit of an int. Four bytes must exist from at onwards.
    static std::uint32_t U32(const Bytes& b, std::size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    }
    fs::path m_dir;
};

TEST_F(DibSave, WritesTheFileLayout) {
    CDibSection dib;
    dib.Create(10, 3, 8);
    dib.SetGrayPalette();
    dib.SetPaletteEntry(5, 10, 20, 30);
    dib.Fill(1);
    dib.SetPixelIndex(0, 0, 9);
    const fs::path path = m_dir / "eight.bmp";
    ASSERT_TRUE(dib.Save(path.c_str()));
    const Bytes b = Read(path);
    // The 14-byte file header followed by the block of 1100 bytes.
    ASSERT_EQ(b.size(), 1114u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), 1114u);
    EXPECT_EQ(U32(b, 6), 0u);  // both reserved words
    // Where the pixels start: 14 + 40 + 4 * 256 = 1078.
    EXPECT_EQ(U32(b, 10), 1078u);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), 10u);
    EXPECT_EQ(U32(b, 22), 3u);
    EXPECT_EQ(U32(b, 14 + 20), 36u);  // biSizeImage
    EXPECT_EQ(U32(b, 54 + 4 * 5), 0x000A141Eu);  // bytes: blue 30, green 20, red 10, 0
    EXPECT_EQ(U32(b, 54 + 4 * 255), 0x00FFFFFFu);
    EXPECT_EQ(b[1078 + 2 * 12], 9);  // top-left pixel: first byte of the last row
    EXPECT_EQ(b[1078], 1);
}

TEST_F(DibSave, TheFileToolRecognisesIt) {
    CDibSection dib;
    dib.Create(7, 5, 24);
    dib.Fill(0x80);
    const fs::path path = m_dir / "picture.bmp";
    ASSERT_TRUE(dib.Save(path.c_str()));
    // Seven pixels of three bytes are 21, padded to a stride of 24.
    EXPECT_EQ(Read(path).size(), 14u + 40u + 24u * 5u);
    // The skip comes after the size check, so that part runs on every machine.
    if (!fs::exists("/usr/bin/file")) GTEST_SKIP() << "no file(1) on this machine";
    // The quotes keep the shell from splitting a path that contains spaces.
    const std::string command = "/usr/bin/file -b '" + path.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[256] = {};
    // The result is kept and asserted after the pipe is closed, because a failing ASSERT returns
    // from the test at once.
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    ASSERT_TRUE(read);
    EXPECT_NE(std::string(line).find("PC bitmap"), std::string::npos) << line;
    EXPECT_NE(std::string(line).find("7 x 5 x 24"), std::string::npos) << line;
}

TEST_F(DibSave, UnwritablePathsFailAndLeaveNothing) {
    CDibSection dib;
    dib.Create(2, 2, 8);
    EXPECT_FALSE(dib.Save(""));
    EXPECT_FALSE(dib.Save(nullptr));
    EXPECT_FALSE(dib.Save((m_dir / "no" / "such" / "dir.bmp").c_str()));
    EXPECT_FALSE(dib.Save(m_dir.c_str()));  // a directory
    // No failed save may leave a partial or temporary file here.
    EXPECT_TRUE(fs::is_empty(m_dir));
}

} // namespace
