#include "user/controls/static_image.h"

#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>

namespace platform::user {

SIZE bitmap_size(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

SIZE icon_size(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return SIZE{0, 0};
    SIZE size = bitmap_size(info.hbmColor ? info.hbmColor : info.hbmMask);
    // A monochrome icon's mask holds the AND and XOR halves one above the other.
    if (!info.hbmColor) size.cy /= 2;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return size;
}

} // namespace platform::user
