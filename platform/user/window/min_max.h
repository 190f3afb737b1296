// WM_GETMINMAXINFO: the defaults the layer fills in, then what the window's procedure makes
// of them.
#pragma once

#include <platform/win32/window.h>

#include "user/window/window.h"

namespace platform::user {

MINMAXINFO min_max_info(Window& window);

} // namespace platform::user
