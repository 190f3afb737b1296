/*
 * Copies a window's pixels, frame and caption included, row by row from the top into a buffer of
 * 32-bit values, and hands that buffer to a Picture to be written as a PNG.
 */
#include "window_png.h"

#include <cstdint>
#include <vector>

#include <platform/testing/picture.h>

bool save_window_png(HWND window, const std::string& path) {
    RECT frame{};
    if (!::GetWindowRect(window, &frame)) return false;
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const HDC dc = ::GetWindowDC(window);
    if (!dc || width <= 0 || height <= 0) return false;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y);
            // GetRValue() reads a COLORREF's low byte, while the buffer wants red highest: RGB(1,
            // 2, 3) is 0x00030201 and is stored as 0x00010203.
            pixels.push_back(static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    }
    ::ReleaseDC(window, dc);
    return platform::testing::Picture(width, height, std::move(pixels)).save_png(path);
}
