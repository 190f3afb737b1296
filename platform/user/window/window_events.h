// What the rest of the layer does when a window changes: painting (update regions), the
// top-level surfaces and the backend, and the input stage (focus, capture, activation).
#pragma once

#include <platform/win32/window.h>

#include "user/window/window.h"

namespace platform::user {

struct WindowPlacementChange {
    RECT old_rect{};
    RECT old_client{};
    bool was_visible = false;
    UINT flags = 0; // the WINDOWPOS flags as applied
};

// After a window was moved, sized, shown, hidden or re-stacked (window lock not held).
void window_placed(Window& window, const WindowPlacementChange& change);

// Before a window's WM_DESTROY (the window still exists, window lock not held). `silent`:
// its thread has ended, so nothing is sent to it.
void window_destroying(Window& window, bool silent);

} // namespace platform::user
