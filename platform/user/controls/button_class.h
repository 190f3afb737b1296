// The system's BUTTON class ("Button"): push and default push buttons, check boxes, 3-state
// boxes, radio buttons, group boxes and owner-drawn buttons.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

// Registers the class once per process; any thread may call it, any number of times.
void register_button_class();

LRESULT CALLBACK button_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace platform::user
