// Small drawing fixtures for the icon tests: a memory DC over a bitmap, and bitmaps painted
// pixel by pixel from a function.
#pragma once

#include <platform/win32.h>

#include <functional>

namespace icon_test {

// A memory DC with its own bitmap selected: 32-bit colour, or monochrome.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill, bool monochrome = false)
        : dc_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateBitmap(width, height, 1, monochrome ? 1 : 32, nullptr)),
          previous_(SelectObject(dc_, bitmap_)), width_(width), height_(height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) SetPixel(dc_, x, y, fill);
    }
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    int width_;
    int height_;
};

using Paint = std::function<COLORREF(int x, int y)>;

// A new bitmap (32-bit, or monochrome where white is 1) painted by `paint`, not selected
// anywhere; the caller deletes it.
inline HBITMAP painted_bitmap(int width, int height, const Paint& paint, bool monochrome = false) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, monochrome ? 1 : 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(dc, x, y, paint(x, y));
    SelectObject(dc, previous);
    DeleteDC(dc);
    return bitmap;
}

// The colour of a pixel of a bitmap that is not selected anywhere.
inline COLORREF bitmap_pixel(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return c;
}

// A colour icon from a mask painter (white = transparent) and a colour painter.
inline HICON make_icon(int width, int height, const Paint& mask, const Paint& colour) {
    HBITMAP m = painted_bitmap(width, height, mask, true);
    HBITMAP c = painted_bitmap(width, height, colour);
    ICONINFO info{TRUE, 0, 0, m, c};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(m);
    DeleteObject(c);
    return icon;
}

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);

} // namespace icon_test
