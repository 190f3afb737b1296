// Keyboard focus and activation, with the platform's messages. Each runs on the calling
// thread, for its own windows.
#pragma once

#include <platform/win32/window.h>

#include "user/window/window.h"

namespace platform::user {

// SetFocus: the previous focus window; null (and nothing changes) for a window that cannot
// take the focus (another thread's, disabled or minimized, or below such a window).
HWND set_focus(HWND target);

// Makes a top-level window (or none) the active window of the calling thread: WM_NCACTIVATE
// and WM_ACTIVATE to the one losing activation, then to the one gaining it. Returns the
// previously active window.
HWND activate(Window* top, WORD how);

// The window is being hidden or destroyed: the focus and activation leave it (and its
// descendants). With `silent`, no messages are sent (its thread has ended).
void input_leaves(Window& window, bool destroying, bool silent);

} // namespace platform::user
