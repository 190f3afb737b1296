/*
 * Draws the message box icons pixel by pixel instead of loading them. For each icon a depth
 * function tells how far a pixel lies inside the shape, which decides between transparent, outline
 * and fill; GDI then draws the glyph on top. The first request makes all the icons together, and
 * later ones only pick a handle. The handles are shared, so callers must not destroy them.
 */
#include "user/msgbox/message_box_icons.h"

#include <array>
#include <cmath>
#include <vector>

#include <platform/win32/dialog.h>
#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>
#include <platform/win32/text.h>

namespace platform::user::msgbox {

namespace {

constexpr int size = 32;

enum class Shape { disc, triangle };

struct IconSpec {
    Shape shape;
    COLORREF fill;
    COLORREF outline;
    char glyph;
    COLORREF ink;
    int glyph_top;  // the glyph is centred in the rows from here down
};

// The order is that of the MB_ICON values, since the lookup uses the icon number less one as the
// index.
constexpr std::array<IconSpec, 4> specs{{
    {Shape::disc, RGB(255, 0, 0), RGB(128, 0, 0), 'X', RGB(255, 255, 255), 0},
    {Shape::disc, RGB(255, 255, 255), RGB(0, 0, 0), '?', RGB(0, 0, 255), 0},
    {Shape::triangle, RGB(255, 255, 0), RGB(0, 0, 0), '!', RGB(0, 0, 0), 8},
    {Shape::disc, RGB(255, 255, 255), RGB(0, 0, 0), 'i', RGB(0, 0, 255), 0},
}};

// How far inside the shape a pixel centre lies, in pixels (negative: outside).
double depth(Shape shape, double x, double y) {
    // The pixel at column 15, row 0 has its centre at (15.5, 0.5), so its depth is 15.5 - 15 =
    // 0.5, which is inside and part of the outline.
    if (shape == Shape::disc) return 15.5 - std::hypot(x - 15.5, y - 15.5);
    // Apex (15.5, 0.5), base from (0.5, 30.5) to (30.5, 30.5).
    const double slope = 15.0 / 30.0;
    // The horizontal distance to the slanted side is divided by the length of (1, slope) to give
    // the perpendicular one, so the outline is equally thick on the sides and the base.
    const double side = (slope * (y - 0.5) - std::abs(x - 15.5)) / std::hypot(1.0, slope);
    return std::min(side, 30.5 - y);
}

// A COLORREF has red in its low byte, while a 32-bit bitmap pixel has blue there: red 0x000000FF
// becomes 0x00FF0000.
DWORD pixel(COLORREF colour) { return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour); }

HICON make_icon(const IconSpec& spec) {
    std::vector<DWORD> colour(size * size, 0);
    // One bit per pixel, the leftmost in the high bit. A row takes 4 bytes, which meets the even
    // row length CreateBitmap expects.
    std::vector<BYTE> mask(size * size / 8, 0xFF);  // 1: transparent
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = depth(spec.shape, x + 0.5, y + 0.5);
            if (d < 0) continue;
            colour[static_cast<std::size_t>(y * size + x)] = pixel(d < 1.5 ? spec.outline : spec.fill);
            // Clears the pixel's bit to make it opaque. For x = 10 in row 0 that is byte 1 and bit
            // 0x80 >> 2 = 0x20.
            mask[static_cast<std::size_t>(y * size + x) / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
        }
    }
    const HBITMAP colour_bitmap = CreateBitmap(size, size, 1, 32, colour.data());
    const HBITMAP mask_bitmap = CreateBitmap(size, size, 1, 1, mask.data());

    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old_bitmap = SelectObject(dc, colour_bitmap);
    const HFONT font = CreateFontA(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    const HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, spec.ink);
    RECT area{0, spec.glyph_top, size, size};
    // The glyph is a single char without a terminator, so the length of 1 must be passed.
    DrawTextA(dc, &spec.glyph, 1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Font and bitmap leave the DC before the font is deleted and the bitmap goes into the icon.
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(font);
    DeleteDC(dc);

    ICONINFO info{TRUE, 0, 0, mask_bitmap, colour_bitmap};
    const HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect makes its own copies of both bitmaps, so these are deleted whether or not
    // it succeeded.
    DeleteObject(mask_bitmap);
    DeleteObject(colour_bitmap);
    return icon;
}

} // namespace

HICON message_box_icon(UINT type) {
    // The static initialiser runs once, even when several threads ask for an icon at the same
    // time.
    static const std::array<HICON, 4> icons = [] {
        std::array<HICON, 4> made{};
        for (std::size_t i = 0; i < specs.size(); ++i) made[i] = make_icon(specs[i]);
        return made;
    }();
    // MB_ICONEXCLAMATION is 0x30, giving 3 and so the third icon. No icon gives 0 and MB_USERICON
    // gives 8, both out of range and answered with null.
    const UINT index = (type & MB_ICONMASK) >> 4;
    return index >= 1 && index <= icons.size() ? icons[index - 1] : nullptr;
}

} // namespace platform::user::msgbox
