// ShowWindow: visibility, minimizing, maximizing and restoring.
#pragma once

#include "user/window/window.h"

namespace platform::user {

// Returns whether the window was visible before. Runs on the window's own thread.
bool show_window(Window& window, int command);

} // namespace platform::user
