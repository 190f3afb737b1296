// The Win32 icon calls: thin wrappers over Icon objects.
#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/icon/icon_draw.h"
#include "gdi/icon/icon_object.h"
#include "gdi/icon/surface_copy.h"
#include "gdi/lock.h"
#include "kernel/fail.h"

#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>

using platform::fail;
using namespace platform::gdi;

namespace {

// The platform reports a bad icon or cursor handle with this code.
constexpr DWORD bad_icon = ERROR_INVALID_CURSOR_HANDLE;

// Hands out a duplicate, so drawing on the new bitmap cannot alter the icon's own pixels.
HBITMAP new_bitmap(const Surface& pixels) {
    auto copy = duplicate(pixels);
    if (!copy) return nullptr;
    return insert_handle<HBITMAP>(std::make_shared<Bitmap>(std::move(copy), false));
}

} // namespace

// Builds the icon from private copies of the bitmaps, so the caller keeps ownership of both and
// may delete or redraw them afterwards.
HICON CreateIconIndirect(PICONINFO info) {
    if (!info || !info->hbmMask) return fail<HICON>(ERROR_INVALID_PARAMETER);
    auto mask_bitmap = lookup<Bitmap>(info->hbmMask);
    auto colour_bitmap = info->hbmColor ? lookup<Bitmap>(info->hbmColor) : nullptr;
    if (!mask_bitmap || (info->hbmColor && !colour_bitmap))
        return fail<HICON>(ERROR_INVALID_HANDLE);

    Icon::Parts parts;
    {
        // Held while the source surfaces are measured and copied, so drawing under the same lock
        // cannot change them halfway; it is released before the handle is made.
        auto lock = lock_drawing();
        const Surface& mask = mask_bitmap->surface();
        const int width = mask.width();
        // Without a colour bitmap the mask stacks AND rows above XOR rows: a 32x64 mask makes a
        // 32x32 icon, and all 64 rows are copied. A mask one row high halves to 0 and is refused.
        const int height = colour_bitmap ? mask.height() : mask.height() / 2;
        if (height <= 0) return fail<HICON>(ERROR_INVALID_PARAMETER);
        parts.mask = monochrome_copy(mask, width, colour_bitmap ? height : 2 * height);
        if (colour_bitmap) parts.colour = screen_copy(colour_bitmap->surface(), width, height);
        if (!parts.mask || (colour_bitmap && !parts.colour))
            return fail<HICON>(ERROR_NOT_ENOUGH_MEMORY);
    }
    // The hot spot counts only for cursors; the Icon constructor replaces it with the centre for
    // icons.
    const POINT hot{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    HICON icon = insert_icon(std::make_shared<Icon>(std::move(parts), info->fIcon != 0, hot, false));
    return icon ? icon : fail<HICON>(ERROR_NOT_ENOUGH_MEMORY);
}

// The caller receives two new bitmaps and must delete them. The structure is filled in only after
// both exist, so a failure leaves it untouched.
BOOL GetIconInfo(HICON handle, PICONINFO info) {
    auto icon = icon_from(handle);
    if (!icon) return fail(bad_icon);
    if (!info) return fail(ERROR_INVALID_PARAMETER);
    HBITMAP mask = new_bitmap(icon->mask());
    HBITMAP colour = icon->colour() ? new_bitmap(*icon->colour()) : nullptr;
    // A missing colour bitmap is an error only if the icon has colour; whichever bitmap was made
    // is released again.
    if (!mask || (icon->colour() && !colour)) {
        if (mask) DeleteObject(mask);
        if (colour) DeleteObject(colour);
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    info->fIcon = icon->is_icon() ? TRUE : FALSE;
    info->xHotspot = static_cast<DWORD>(icon->hot_spot().x);
    info->yHotspot = static_cast<DWORD>(icon->hot_spot().y);
    info->hbmMask = mask;
    info->hbmColor = colour;
    return TRUE;
}

BOOL DestroyIcon(HICON handle) {
    auto icon = icon_from(handle);
    if (!icon) return fail(bad_icon);
    // Shared icons belong to the module that loaded them and outlive every caller.
    if (!icon->is_shared()) icon_handles().remove(handle);
    return TRUE;
}

// Icons and cursors live in one handle table, so one routine serves both.
BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

HICON CopyIcon(HICON handle) {
    auto icon = icon_from(handle);
    if (!icon) return fail<HICON>(bad_icon);
    // The copy is unshared even when its source is shared, so DestroyIcon really removes it.
    HICON copy = insert_icon(icon->copy());
    return copy ? copy : fail<HICON>(ERROR_NOT_ENOUGH_MEMORY);
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int width, int height, UINT,
                HBRUSH flicker_free_background, UINT flags) {
    auto icon = icon_from(handle);
    if (!icon) return fail(bad_icon);
    if (width < 0 || height < 0 || (flags & DI_NORMAL) == 0)
        return fail(ERROR_INVALID_PARAMETER);
    // Zero means the system icon size with DI_DEFAULTSIZE and the icon's own size otherwise. Width
    // and height are settled separately, so one may be given and the other left at zero.
    if (width == 0)
        width = flags & DI_DEFAULTSIZE ? GetSystemMetrics(SM_CXICON) : icon->width();
    if (height == 0)
        height = flags & DI_DEFAULTSIZE ? GetSystemMetrics(SM_CYICON) : icon->height();

    // Taken before the DC is looked up and kept over both the background fill and the icon, so no
    // other drawing under this lock comes between them; draw_icon also requires it.
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc) return fail(ERROR_INVALID_HANDLE);
    if (flicker_free_background) {
        const RECT area{x, y, x + width, y + height};
        if (!FillRect(hdc, &area, flicker_free_background)) return FALSE;
    }
    // Masking with DI_NORMAL leaves just the DI_MASK and DI_IMAGE bits, the ones draw_icon reads.
    draw_icon(*dc, *icon, x, y, width, height, flags & DI_NORMAL);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
