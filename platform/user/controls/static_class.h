// The system's STATIC class ("Static"): text, icons, bitmaps, frames and rectangles.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

// Registers the class once per process; any thread may call it, any number of times.
void register_static_class();

LRESULT CALLBACK static_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace platform::user
