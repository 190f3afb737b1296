// Where a window may draw: the part of it that is not hidden by its ancestors' edges, by
// siblings above it when it (or an ancestor) clips siblings, and by its own children when it
// clips children. In the coordinates of its top-level window's surface. Window lock held.
#pragma once

#include "gdi/region.h"
#include "user/window/window.h"

namespace platform::user {

enum class DcArea {
    client, // GetDC, BeginPaint
    window, // GetWindowDC
    frame,  // the non-client area only (WM_NCPAINT)
};

gdi::Region visible_region_locked(const Window& window, DcArea area);
// The top-left corner of the area in surface coordinates.
POINT surface_origin_locked(const Window& window, DcArea area);

} // namespace platform::user
