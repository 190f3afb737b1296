// What a press on the non-client area starts (DefWindowProc's WM_NCLBUTTONDOWN): the caption
// boxes are tracked until the button comes up, the caption moves the window and the sizing
// borders size it, each in a small modal loop of its own.
#pragma once

#include <platform/win32/window.h>

#include "user/window/window.h"

namespace platform::user {

void track_non_client_press(Window& window, LRESULT hit, POINT screen);

} // namespace platform::user
