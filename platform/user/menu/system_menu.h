// A window's system menu: its items for the window's styles, and opening it.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

// Shows the window's system menu with its top-left corner at `at` (screen coordinates) and runs
// it on the calling thread, which must own the window; a chosen item is posted to the window
// as WM_SYSCOMMAND(id, MAKELPARAM(at.x, at.y)). From the keyboard (Alt+Space) the first item
// starts highlighted. Does nothing for a window without WS_SYSMENU.
void open_system_menu(HWND window, POINT at, bool from_keyboard = false);

} // namespace platform::user
