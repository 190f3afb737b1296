// Where windows are on the screen. All run with the window lock held.
#pragma once

#include "user/window/window.h"

namespace platform::user {

// The screen position of the top-left corner of a window's client area.
POINT client_origin_locked(const Window& window);
// The window rectangle in screen coordinates.
RECT screen_rect_locked(const Window& window);
// Whether the window and all its ancestors are visible.
bool shown_locked(const Window& window);

} // namespace platform::user
