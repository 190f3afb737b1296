/*
 * Draws the stock icons in memory and hands out shared handles. The first successful lookup makes
 * the whole set through made_icons(), and later ones return the same handles. For each pixel
 * make_icon() asks depth() how far inside the shape it lies and colour_at() which colour that
 * gives, then draws the glyph on top through GDI. Message boxes reach the same icons by
 * translating their icon bits to an id first.
 */
#include "user/resource/system_icons.h"

#include <array>
#include <cmath>
#include <vector>

#include <platform/win32/dialog.h>
#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>
#include <platform/win32/text.h>
#include <platform/win32/resource.h>
#include <platform/win32/window.h>

#include "gdi/icon/icon_object.h"

namespace platform::user::resources {

namespace {

// depth() has its coordinates written out for 32 pixels, so changing this alone would not scale
// the shapes.
constexpr int size = 32;

enum class Shape { disc, triangle, window };

struct IconSpec {
    Shape shape;
    COLORREF fill;
    COLORREF outline;
    char glyph;
    COLORREF ink;
    int glyph_top;  // the glyph is centred in the rows from here down
};

struct SystemIcon {
    LPCSTR id;
    IconSpec look;
};

// The classic shapes: an application window, a red disc with a cross, a white disc with a blue
// question mark, a yellow triangle with an exclamation mark, a white disc with a blue "i".
const SystemIcon application{IDI_APPLICATION, {Shape::window, RGB(255, 255, 255), RGB(0, 0, 0), ' ', RGB(0, 0, 0), 0}};
// Copies `application`, which must therefore stay defined above it. Positions here are also the
// indexes into made_icons().
const std::array<SystemIcon, 5> system_icons{{
    application,
    {IDI_HAND, {Shape::disc, RGB(255, 0, 0), RGB(128, 0, 0), 'X', RGB(255, 255, 255), 0}},
    {IDI_QUESTION, {Shape::disc, RGB(255, 255, 255), RGB(0, 0, 0), '?', RGB(0, 0, 255), 0}},
    {IDI_EXCLAMATION, {Shape::triangle, RGB(255, 255, 0), RGB(0, 0, 0), '!', RGB(0, 0, 0), 8}},
    {IDI_ASTERISK, {Shape::disc, RGB(255, 255, 255), RGB(0, 0, 0), 'i', RGB(0, 0, 255), 0}},
}};
// IDI_WINLOGO and IDI_SHIELD have no look of their own here.
const std::array<LPCSTR, 2> application_lookalikes{IDI_WINLOGO, IDI_SHIELD};

// The title bar of the application icon.
constexpr int title_rows = 8;
constexpr COLORREF title_colour = RGB(0, 0, 128);

// How far inside the shape a pixel centre lies, in pixels (negative: outside).
double depth(Shape shape, double x, double y) {
    if (shape == Shape::disc) return 15.5 - std::hypot(x - 15.5, y - 15.5);
    // The nearest edge decides. Pixel centres lie at .5, so the window covers columns 1 to 30 and
    // rows 3 to 28.
    if (shape == Shape::window) return std::min(std::min(x - 1.0, 31.0 - x), std::min(y - 3.0, 29.0 - y));
    // Apex (15.5, 0.5), base from (0.5, 30.5) to (30.5, 30.5).
    const double slope = 15.0 / 30.0;
    // The bracket is the horizontal gap to the slanted side; dividing by hypot(1, slope) makes it
    // the perpendicular distance, so the outline is as thick there as along the base.
    const double side = (slope * (y - 0.5) - std::abs(x - 15.5)) / std::hypot(1.0, slope);
    return std::min(side, 30.5 - y);
}

// A COLORREF keeps red in the low byte, while these pixels keep blue there: RGB(128, 0, 0) is
// 0x000080 and becomes 0x800000.
DWORD pixel(COLORREF colour) { return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour); }

COLORREF colour_at(const IconSpec& spec, double d, int y) {
    // Tested first, so the outline also runs around the title bar. The window's edge pixels have
    // depth 0.5 and the next ones 1.5, which makes its frame one pixel wide.
    if (d < 1.5) return spec.outline;
    if (spec.shape == Shape::window && y < 3 + title_rows) return title_colour;
    return spec.fill;
}

// Shared, as the system's icons are: DestroyIcon leaves them alone.
HICON make_icon(const IconSpec& spec) {
    gdi::IconImage image;
    image.width = image.height = size;
    image.bits = 32;
    image.hot_x = image.hot_y = size / 2;
    image.pixels.assign(size * size, 0);
    // Mask 1 means transparent. Everything starts so, and only pixels inside the shape are changed
    // to 0.
    image.mask.assign(size * size, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = depth(spec.shape, x + 0.5, y + 0.5);
            if (d < 0) continue;
            const auto i = static_cast<std::size_t>(y * size + x);
            image.pixels[i] = pixel(colour_at(spec, d, y));
            image.mask[i] = 0;
        }
    }
    if (spec.glyph != ' ') {
        // The bitmap gets its own copy of the pixels, so the drawn result has to be read back
        // below.
        const HBITMAP canvas = CreateBitmap(size, size, 1, 32, image.pixels.data());
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old_bitmap = SelectObject(dc, canvas);
        const HFONT font = CreateFontA(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
        const HGDIOBJ old_font = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, spec.ink);
        RECT area{0, spec.glyph_top, size, size};
        DrawTextA(dc, &spec.glyph, 1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old_font);
        // The bitmap and font are deselected before they are deleted, since GDI objects should not
        // be deleted while selected into a DC.
        SelectObject(dc, old_bitmap);
        DeleteObject(font);
        DeleteDC(dc);
        GetBitmapBits(canvas, size * size * 4, image.pixels.data());
        DeleteObject(canvas);
        // Clears the top byte, so pixels touched by text drawing hold the same zero there as those
        // from pixel().
        for (std::uint32_t& p : image.pixels) p &= 0x00FFFFFFu;
    }
    return gdi::create_icon(image, true);
}

const std::array<HICON, system_icons.size()>& made_icons() {
    static const std::array<HICON, system_icons.size()> icons = [] {
        std::array<HICON, system_icons.size()> made{};
        for (std::size_t i = 0; i < system_icons.size(); ++i) made[i] = make_icon(system_icons[i].look);
        return made;
    }();
    return icons;
}

} // namespace

HICON system_icon(LPCSTR name) {
    // Ids are compared as pointer values below, so string names are turned away here.
    if (!IS_INTRESOURCE(name)) return nullptr;
    for (const LPCSTR lookalike : application_lookalikes)
        if (name == lookalike) name = application.id;
    for (std::size_t i = 0; i < system_icons.size(); ++i)
        if (system_icons[i].id == name) return made_icons()[i];
    return nullptr;
}

HICON message_box_icon(UINT type) {
    static const std::array<LPCSTR, 4> by_icon_bits{IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    // The icon bits are a number in the second hex digit: MB_ICONHAND, 0x10, gives 1 and the first
    // id; MB_ICONASTERISK, 0x40, gives 4. No icon gives 0 and MB_USERICON 8, both out of range.
    const UINT index = (type & MB_ICONMASK) >> 4;
    if (index < 1 || index > by_icon_bits.size()) return nullptr;
    return system_icon(by_icon_bits[index - 1]);
}

} // namespace platform::user::resources
