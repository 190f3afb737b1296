// Bitmap requests that once read past their input, overflowed or took gigabytes: each is
// refused with ERROR_INVALID_PARAMETER (or ERROR_NOT_ENOUGH_MEMORY for a size past the limit)
// and leaves nothing behind.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include <platform/win32.h>

namespace {

struct HeaderCase {
    DWORD size;
    LONG width;
    LONG height;
    WORD bits;
    DWORD compression;
    DWORD error; // 0: accepted
    const char* what;
};

class DibHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DibHeaders, OnlyKnownLayoutsAndRepresentableSizesAreAccepted) {
    const HeaderCase c = GetParam();
    // Room for a colour table or masks behind any known header; an unknown size must not be
    // used to find them.
    std::vector<std::uint8_t> block(124 + 256 * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{c.size, c.width, c.height, 1, c.bits, c.compression, 0, 0, 0, 0, 0};
    void* bits = reinterpret_cast<void*>(1);
    SetLastError(0);
    HBITMAP b = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (c.error) {
        EXPECT_EQ(b, nullptr) << c.what;
        EXPECT_EQ(bits, nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    } else {
        EXPECT_NE(b, nullptr) << c.what;
        EXPECT_NE(bits, nullptr) << c.what;
    }
    DeleteObject(b);
}

INSTANTIATE_TEST_SUITE_P(
    Fuzzed, DibHeaders,
    ::testing::Values(
        HeaderCase{40, 4, 4, 8, BI_RGB, 0, "plain header"},
        HeaderCase{124, 4, -4, 32, BI_RGB, 0, "V5 header, top-down"},
        HeaderCase{108, 4, 4, 4, BI_RGB, 0, "V4 header"},
        HeaderCase{0xF5F52933u, 4, 4, 8, BI_RGB, ERROR_INVALID_PARAMETER, "size far past the block"},
        HeaderCase{0xF5F52933u, 4, 4, 32, BI_BITFIELDS, ERROR_INVALID_PARAMETER, "masks far away"},
        HeaderCase{41, 4, 4, 8, BI_RGB, ERROR_INVALID_PARAMETER, "no such header"},
        HeaderCase{12, 4, 4, 8, BI_RGB, ERROR_INVALID_PARAMETER, "core header in an info block"},
        HeaderCase{40, 4, INT_MIN, 8, BI_RGB, ERROR_INVALID_PARAMETER, "height with no positive"},
        HeaderCase{40, 65536, 65536, 32, BI_RGB, ERROR_NOT_ENOUGH_MEMORY, "16 GiB"},
        HeaderCase{40, 8193, 8192, 32, BI_RGB, ERROR_NOT_ENOUGH_MEMORY, "just past 256 MiB"}));

TEST(BadBitmapRequests, HugeDeviceBitmapsAreRefusedNotAttempted) {
    // 2^26 pixels a row at 32 bits, two rows: past the limit, and a row's byte count that an
    // int cannot hold.
    SetLastError(0);
    EXPECT_EQ(CreateBitmap(1 << 26, 2, 1, 32, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(screen, 100000, 100000), nullptr);
    ReleaseDC(nullptr, screen);
}

TEST(BadBitmapRequests, ColourTableReadFarPastTheEndCopiesNothing) {
    std::vector<std::uint8_t> block(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
    info->bmiColors[0] = RGBQUAD{1, 2, 3, 0};
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(b, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    RGBQUAD out[2] = {{9, 9, 9, 9}, {9, 9, 9, 9}};
    // start + count wraps to index 0: that is not "entry 0".
    EXPECT_EQ(GetDIBColorTable(dc, 0xFFFFFFFFu, 2, out), 0u);
    EXPECT_EQ(out[0].rgbBlue, 9);
    EXPECT_EQ(GetDIBColorTable(dc, 0, 2, out), 2u);
    EXPECT_EQ(out[0].rgbBlue, 1);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
}

BOOL CALLBACK draw_nothing(HDC, LPARAM, WPARAM, int, int) { return TRUE; }

TEST(BadDrawState, AnImagePastTheCoordinateRangeIsRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    struct Case { int x, y, cx, cy; UINT state; BOOL ok; } cases[] = {
        {INT_MAX - 5, 0, 10, 10, DSS_NORMAL, FALSE},
        {0, INT_MAX - 9, 4, 9, DSS_DISABLED, FALSE}, // the embossed copy lands one pixel further
        {INT_MAX - 12, 0, 10, 10, DSS_DISABLED, TRUE},
        {INT_MIN, INT_MIN, 10, 10, DSS_MONO, TRUE},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        const BOOL drawn = DrawStateA(dc, nullptr, &draw_nothing, 0, 0, c.x, c.y, c.cx, c.cy,
                                      DST_COMPLEX | c.state);
        EXPECT_EQ(drawn, c.ok) << c.x << "," << c.y;
        if (!c.ok) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        }
    }
    DeleteDC(dc);
}

} // namespace
