// The system's BUTTON class ("Button"): push and default push buttons, owner-drawn buttons,
// check boxes, radio buttons and group boxes, driven by the mouse and the space bar.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

// Registers the class once per process; any thread may call it, any number of times.
void register_button_class();

LRESULT CALLBACK button_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace platform::user
