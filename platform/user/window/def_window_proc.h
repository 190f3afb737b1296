// The layer's default handling of window messages (DefWindowProc), for other built-in
// procedures to fall back on.
#pragma once

#include <platform/win32/window.h>

#include "user/window/window.h"

namespace platform::user {

LRESULT def_window_proc(Window& window, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace platform::user
