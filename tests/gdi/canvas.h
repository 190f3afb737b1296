// Test helpers: a memory DC holding a bitmap of a chosen kind, freed at the end of the scope.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <platform/win32.h>

namespace gdi_test {

class Canvas {
public:
    // A screen-format (32-bit) canvas.
    Canvas(int width, int height) : Canvas(CreateBitmap(width, height, 1, 32, nullptr)) {}

    // Takes ownership of the bitmap and selects it into a fresh memory DC.
    explicit Canvas(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)), bitmap_(bitmap) {
        previous_ = SelectObject(dc_, bitmap_);
    }

    static Canvas mono(int width, int height) {
        return Canvas(CreateBitmap(width, height, 1, 1, nullptr));
    }

    // A DIB section of the given depth with a colour table, bottom-up unless top_down.
    static Canvas dib(int width, int height, int bits, const std::vector<RGBQUAD>& colours = {},
                      bool top_down = false, void** memory = nullptr) {
        std::vector<std::uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                                           width,
                                           top_down ? -height : height,
                                           1,
                                           static_cast<WORD>(bits),
                                           BI_RGB,
                                           0,
                                           0,
                                           0,
                                           static_cast<DWORD>(colours.size()),
                                           0};
        for (std::size_t i = 0; i < colours.size(); ++i) info->bmiColors[i] = colours[i];
        void* bits_pointer = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits_pointer, nullptr, 0);
        if (memory) *memory = bits_pointer;
        return Canvas(bitmap);
    }

    Canvas(Canvas&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), bitmap_(std::exchange(other.bitmap_, nullptr)),
          previous_(other.previous_) {}
    Canvas& operator=(Canvas&&) = delete;

    ~Canvas() {
        if (!dc_) return;
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

    void fill(COLORREF colour) const {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, 10000, 10000};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }

    // Random pixels from a small palette of distinct colours, reproducible from the seed.
    void scatter(unsigned seed, const std::vector<COLORREF>& colours, int width, int height) const {
        std::mt19937 rng(seed);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) SetPixel(dc_, x, y, colours[rng() % colours.size()]);
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = nullptr;
};

inline RECT rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

} // namespace gdi_test
