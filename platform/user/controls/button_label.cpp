/*
 * Measures a button's text or image, places it in an area by the style's alignment and draws it
 * there. place_label does the first two steps on their own, and draw_label calls it and then
 * draws, so both agree on the position. Text is measured and drawn with the same format and with
 * the font already in the DC, which the caller has to select first.
 */
#include "user/controls/button_label.h"

#include <platform/win32/button.h>
#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>
#include <platform/win32/resource.h>
#include <platform/win32/text.h>

#include "user/controls/static_image.h"
#include "user/geometry/rects.h"

namespace platform::user {

namespace {

// The centre value has both side bits set, so it serves as the mask for its direction and as one
// of the values found under it.
constexpr DWORD horizontal_bits = BS_CENTER; // BS_LEFT | BS_RIGHT
constexpr DWORD vertical_bits = BS_VCENTER;  // BS_TOP | BS_BOTTOM

// Each direction falls back by itself: BS_RIGHT with a fallback of BS_CENTER | BS_VCENTER is
// right-aligned and still centred vertically.
DWORD alignment(DWORD style, DWORD fallback, DWORD bits) {
    const DWORD own = style & bits;
    return own ? own : fallback & bits;
}

// Takes both a handle and a style bit; an image set on a button without BS_ICON or BS_BITMAP is
// kept but the text is shown.
bool shows_image(const ButtonLook& look) {
    return look.image && (look.style & (BS_ICON | BS_BITMAP));
}

// Holds no vertical flag, because place_label works out the vertical position. Left alignment
// needs no flag either, as DT_LEFT is 0.
UINT text_format(const ButtonLook& look, DWORD fallback) {
    UINT format = (look.style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (alignment(look.style, fallback, horizontal_bits)) {
    case BS_CENTER: format |= DT_CENTER; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    default: break;
    }
    return format;
}

SIZE label_size(HDC dc, const RECT& area, const ButtonLook& look, DWORD fallback) {
    if (shows_image(look))
        return look.image_kind == IMAGE_ICON ? icon_size(static_cast<HICON>(look.image))
                                             : bitmap_size(static_cast<HBITMAP>(look.image));
    if (look.text.empty()) return SIZE{0, 0};
    RECT measure{0, 0, width(area), 0};
    // DT_CALCRECT only measures. Wrapped text keeps to the area's width and grows in height, while
    // a single line may come out wider than the area.
    DrawTextA(dc, look.text.c_str(), -1, &measure, text_format(look, fallback) | DT_CALCRECT);
    return SIZE{width(measure), height(measure)};
}

// With start 10, extent 100 and size 40 the results are 10, 70 and, centred, 40. A size of 120
// centres at 0 and so sticks out equally at both ends.
LONG aligned(LONG start, LONG extent, LONG size, DWORD where, DWORD before, DWORD after) {
    if (where == before) return start;
    if (where == after) return start + extent - size;
    return start + (extent - size) / 2;
}

void draw_text(HDC dc, const RECT& box, const ButtonLook& look, UINT format) {
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    if (look.enabled) {
        // DrawTextA takes a RECT it may modify, hence the copy. Enabled text uses the colour
        // already in the DC, which may be one the parent chose.
        RECT r = box;
        DrawTextA(dc, look.text.c_str(), -1, &r, format);
    } else {
        // Embossed: a light copy one pixel down and right under a dark one.
        const COLORREF old_colour = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        RECT light = offset(box, 1, 1);
        DrawTextA(dc, look.text.c_str(), -1, &light, format);
        SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
        RECT dark = box;
        DrawTextA(dc, look.text.c_str(), -1, &dark, format);
        SetTextColor(dc, old_colour);
    }
    SetBkMode(dc, old_mode);
}

void draw_image(HDC dc, POINT at, const ButtonLook& look) {
    const bool icon = look.image_kind == IMAGE_ICON;
    if (!look.enabled) {
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(look.image), 0, at.x, at.y, 0, 0,
                   (icon ? DST_ICON : DST_BITMAP) | DSS_DISABLED);
        return;
    }
    if (icon) {
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
        DrawIconEx(dc, at.x, at.y, static_cast<HICON>(look.image), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    const SIZE size = bitmap_size(static_cast<HBITMAP>(look.image));
    const HDC source = CreateCompatibleDC(dc);
    if (!source) return;
    const HGDIOBJ old = SelectObject(source, look.image);
    BitBlt(dc, at.x, at.y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    // The image has to leave the memory DC before that is deleted; it belongs to whoever set it
    // and is not destroyed here.
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace

RECT place_label(HDC dc, const RECT& area, const ButtonLook& look, DWORD fallback) {
    const SIZE size = label_size(dc, area, look, fallback);
    // An empty text or an image without a size gives an empty rectangle, which draw_label takes as
    // nothing to draw.
    if (size.cx <= 0 || size.cy <= 0) return RECT{};
    const LONG x = aligned(area.left, width(area), size.cx, alignment(look.style, fallback, horizontal_bits),
                           BS_LEFT, BS_RIGHT);
    const LONG y = aligned(area.top, height(area), size.cy, alignment(look.style, fallback, vertical_bits),
                           BS_TOP, BS_BOTTOM);
    return RECT{x, y, x + size.cx, y + size.cy};
}

RECT draw_label(HDC dc, const RECT& area, const ButtonLook& look, DWORD fallback, POINT shift) {
    const RECT placed = place_label(dc, area, look, fallback);
    if (is_empty(placed)) return placed;
    if (shows_image(look)) {
        draw_image(dc, POINT{placed.left + shift.x, placed.top + shift.y}, look);
    } else {
        // The lines wrap and align across the whole area, as they were measured; only the
        // vertical place comes from the measure.
        const RECT box{area.left, placed.top, area.right, placed.bottom};
        draw_text(dc, offset(box, shift.x, shift.y), look, text_format(look, fallback));
    }
    // The unshifted place, so a focus frame built on it does not move with a pressed label.
    return placed;
}

} // namespace platform::user
