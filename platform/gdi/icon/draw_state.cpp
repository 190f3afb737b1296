// DrawStateA: an icon, bitmap, text or caller-drawn image, drawn as it is, embossed
// (DSS_DISABLED) or as a silhouette in one brush (DSS_MONO).
//
// A non-normal image is first drawn onto white; every pixel that is not white is ink. The
// emboss paints the ink in the highlight colour one pixel down and right, then in the shadow
// colour in place; blank pixels leave the destination alone.
#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/dc.h"
#include "gdi/icon/icon_draw.h"
#include "gdi/icon/icon_object.h"
#include "gdi/lock.h"
#include "kernel/fail.h"

#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>
#include <platform/win32/text.h>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>

using platform::fail;

namespace {

namespace gdi = platform::gdi;

constexpr UINT type_mask = 0x000Fu;
constexpr gdi::Rgb white = 0xFFFFFF;

struct Image {
    UINT type;
    LPARAM data;
    WPARAM extra;
    DRAWSTATEPROC callback;
    UINT flags;

    LPCSTR text() const { return reinterpret_cast<LPCSTR>(data); }
    int text_length() const {
        return extra ? static_cast<int>(extra) : static_cast<int>(std::strlen(text()));
    }
    UINT text_format() const {
        return DT_LEFT | DT_TOP | DT_SINGLELINE | (type == DST_TEXT ? DT_NOPREFIX : 0u) |
               (flags & DSS_HIDEPREFIX ? DT_HIDEPREFIX : 0u);
    }
};

// Deletes a memory DC and the bitmap made for it, restoring what the DC held first.
struct Scratch {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        if (dc && previous) SelectObject(dc, previous);
        if (dc) DeleteDC(dc);
        if (bitmap) DeleteObject(bitmap);
    }
};

// Whether the handle or text the image names exists.
bool exists(const Image& image) {
    switch (image.type) {
    case DST_ICON: return gdi::icon_from(reinterpret_cast<HICON>(image.data)) != nullptr;
    case DST_BITMAP: return gdi::lookup<gdi::Bitmap>(reinterpret_cast<HGDIOBJ>(image.data)) != nullptr;
    case DST_TEXT:
    case DST_PREFIXTEXT: return image.text() != nullptr;
    default: return image.callback != nullptr;
    }
}

// The image's own size; false for a caller-drawn image, which has none, or a vanished one.
bool own_size(HDC hdc, const Image& image, SIZE& size) {
    switch (image.type) {
    case DST_ICON: {
        auto icon = gdi::icon_from(reinterpret_cast<HICON>(image.data));
        if (!icon) return false;
        size = SIZE{icon->width(), icon->height()};
        return true;
    }
    case DST_BITMAP: {
        BITMAP bm{};
        if (!GetObjectA(reinterpret_cast<HGDIOBJ>(image.data), sizeof bm, &bm)) return false;
        size = SIZE{bm.bmWidth, bm.bmHeight};
        return true;
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        RECT r{0, 0, 0, 0};
        DrawTextA(hdc, image.text(), image.text_length(), &r, image.text_format() | DT_CALCRECT);
        size = SIZE{r.right, r.bottom};
        return true;
    }
    default:
        return false;  // a caller-drawn image has no size of its own
    }
}

// Draws the image at (x, y) of hdc, within cx by cy.
bool render(HDC hdc, const Image& image, int x, int y, int cx, int cy) {
    switch (image.type) {
    case DST_ICON: {
        auto icon = gdi::icon_from(reinterpret_cast<HICON>(image.data));
        auto lock = gdi::lock_drawing();
        auto dc = gdi::dc_from(hdc);
        if (!icon || !dc) return false;
        const RECT bound{x, y, x + cx, y + cy};
        gdi::draw_icon(*dc, *icon, x, y, icon->width(), icon->height(), DI_NORMAL, &bound);
        return true;
    }
    case DST_BITMAP: {
        Scratch source;
        source.dc = CreateCompatibleDC(hdc);
        if (!source.dc) return false;
        // The platform requires the bitmap to be selected nowhere else; selecting it fails
        // otherwise, and so does the call.
        source.previous = SelectObject(source.dc, reinterpret_cast<HGDIOBJ>(image.data));
        if (!source.previous) return false;
        return BitBlt(hdc, x, y, cx, cy, source.dc, 0, 0, SRCCOPY) != FALSE;
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        RECT r{x, y, x + cx, y + cy};
        DrawTextA(hdc, image.text(), image.text_length(), &r, image.text_format());
        return true;
    }
    default: {
        POINT previous{};
        OffsetViewportOrgEx(hdc, x, y, &previous);
        const BOOL drawn = image.callback(hdc, image.data, image.extra, cx, cy);
        SetViewportOrgEx(hdc, previous.x, previous.y, nullptr);
        return drawn != FALSE;
    }
    }
}

// The image drawn black-on-white into a new cx x cy bitmap, with the font of hdc for text.
bool render_on_white(HDC hdc, const Image& image, int cx, int cy, Scratch& out) {
    HDC screen = GetDC(nullptr);
    if (!screen) return false;
    out.bitmap = CreateCompatibleBitmap(screen, cx, cy);
    ReleaseDC(nullptr, screen);
    out.dc = CreateCompatibleDC(hdc);
    if (!out.bitmap || !out.dc) return false;
    out.previous = SelectObject(out.dc, out.bitmap);
    if (!out.previous) return false;
    PatBlt(out.dc, 0, 0, cx, cy, WHITENESS);
    const HGDIOBJ old_font = SelectObject(out.dc, GetCurrentObject(hdc, OBJ_FONT));
    SetTextColor(out.dc, RGB(0, 0, 0));
    SetBkMode(out.dc, TRANSPARENT);
    const bool drawn = render(out.dc, image, 0, 0, cx, cy);
    if (old_font) SelectObject(out.dc, old_font);
    return drawn;
}

// One coat of ink: its colour and how far down and right of (x, y) it lands.
struct Pass {
    COLORREF colour;
    int offset;
};
// Paints the ink of `scratch` onto hdc at (x, y), one pass after the other.
bool paint_ink(HDC hdc, const Scratch& scratch, int x, int y, std::initializer_list<Pass> passes) {
    auto lock = gdi::lock_drawing();
    auto dc = gdi::dc_from(hdc);
    auto bitmap = gdi::lookup<gdi::Bitmap>(scratch.bitmap);
    if (!dc || !bitmap || !dc->surface()) return false;
    const gdi::Surface& ink = bitmap->surface();
    for (const Pass& pass : passes)
        for (int j = 0; j < ink.height(); ++j)
            for (int i = 0; i < ink.width(); ++i)
                if (ink.pixel(i, j) != white)
                    dc->put_pixel(x + i + pass.offset, y + j + pass.offset, pass.colour);
    return true;
}

COLORREF mono_colour(HDC hdc, HBRUSH brush) {
    if (auto b = gdi::lookup<gdi::Brush>(brush); b && !b->is_hollow()) return b->colour();
    return GetTextColor(hdc);
}

} // namespace

BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC callback, LPARAM data, WPARAM extra, int x,
                int y, int cx, int cy, UINT flags) {
    if (!platform::gdi::dc_from(hdc)) return fail(ERROR_INVALID_HANDLE);
    const Image image{flags & type_mask, data, extra, callback, flags};
    if (image.type > DST_BITMAP) return fail(ERROR_INVALID_PARAMETER);
    if (!exists(image)) return fail(image.type == DST_ICON ? ERROR_INVALID_CURSOR_HANDLE
                                    : image.type == DST_BITMAP ? ERROR_INVALID_HANDLE
                                                               : ERROR_INVALID_PARAMETER);
    if (cx == 0 || cy == 0) {
        SIZE size{};
        if (!own_size(hdc, image, size)) return fail(ERROR_INVALID_PARAMETER);
        if (cx == 0) cx = size.cx;
        if (cy == 0) cy = size.cy;
    }
    if (cx < 0 || cy < 0) return fail(ERROR_INVALID_PARAMETER);
    if (cx == 0 || cy == 0) return TRUE;
    // The far edge (and the embossed copy one pixel beyond it) must be a coordinate.
    if (x > INT_MAX - cx - 1 || y > INT_MAX - cy - 1) return fail(ERROR_INVALID_PARAMETER);

    if (!(flags & (DSS_DISABLED | DSS_MONO))) return render(hdc, image, x, y, cx, cy);

    Scratch scratch;
    if (!render_on_white(hdc, image, cx, cy, scratch)) return FALSE;
    if (flags & DSS_DISABLED)
        return paint_ink(hdc, scratch, x, y,
                         {{GetSysColor(COLOR_3DHILIGHT), 1}, {GetSysColor(COLOR_3DSHADOW), 0}});
    return paint_ink(hdc, scratch, x, y, {{mono_colour(hdc, brush), 0}});
}
