// Top-level windows on the backend's screen: each has a surface of its own (the whole window,
// non-client area included), which the backend shows at the window's frame.
#pragma once

#include "user/window/window.h"
#include "user/window/window_events.h"

namespace platform::user {

void top_level_created(Window& window);
void top_level_placed(Window& window, const WindowPlacementChange& change);
void top_level_released(Window& window);
void top_level_retitled(Window& window);

} // namespace platform::user
