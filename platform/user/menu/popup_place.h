// Where popup menus go on the screen.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

// A TrackPopupMenuEx menu of `size` aligned to (x, y) as `flags` say. A menu that would leave the
// screen opens on the other side of the point, and is then pushed back inside.
RECT place_popup(SIZE size, POINT at, UINT flags, const RECT& screen);

// A submenu beside the item that opens it: to the right of its parent menu, or to the left when
// there is no room; level with the item, or raised to stay on the screen.
RECT place_submenu(SIZE size, const RECT& item, const RECT& parent, const RECT& screen);

} // namespace platform::user
