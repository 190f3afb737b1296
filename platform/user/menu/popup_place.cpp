#include "user/menu/popup_place.h"

#include <algorithm>

#include <platform/win32/menu.h>

#include "user/menu/popup_layout.h"

namespace platform::user {

namespace {

// One axis: the menu starts at `start`; `flipped` is where it would start on the other side.
LONG fit(LONG start, LONG flipped, LONG length, LONG low, LONG high) {
    if (start + length > high && flipped >= low) start = flipped;
    return std::max(low, std::min(start, high - length));
}

} // namespace

RECT place_popup(SIZE size, POINT at, UINT flags, const RECT& screen) {
    LONG x = at.x, y = at.y;
    if (flags & TPM_RIGHTALIGN) x -= size.cx;
    else if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN) y -= size.cy;
    else if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
    x = fit(x, at.x - size.cx, size.cx, screen.left, screen.right);
    y = fit(y, at.y - size.cy, size.cy, screen.top, screen.bottom);
    return RECT{x, y, x + size.cx, y + size.cy};
}

RECT place_submenu(SIZE size, const RECT& item, const RECT& parent, const RECT& screen) {
    // Overlapping the parent's frame, as the classic menus do.
    const LONG x = fit(parent.right - popup_frame, parent.left - size.cx + popup_frame, size.cx,
                       screen.left, screen.right);
    const LONG y = fit(item.top - popup_frame, screen.bottom - size.cy, size.cy, screen.top,
                       screen.bottom);
    return RECT{x, y, x + size.cx, y + size.cy};
}

} // namespace platform::user
