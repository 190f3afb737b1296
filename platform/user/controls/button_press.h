// Pressing a BUTTON: by the mouse (with capture) or the space bar, and the click that a
// release while still pushed makes.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::button {

void mouse_down(HWND window);
void mouse_move(HWND window, POINT client);
void mouse_up(HWND window, POINT client);
void space_down(HWND window);
void space_up(HWND window);

// Ends a press without a click: focus or capture lost, WM_CANCELMODE.
void cancel_press(HWND window);

// The click: automatic check boxes and radio buttons change their state, then the parent
// gets BN_CLICKED.
void click(HWND window);

} // namespace platform::user::button
