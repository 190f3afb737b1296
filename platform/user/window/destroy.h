// Destroying windows: the owner thread's DestroyWindow with its messages, and the silent
// clean-up when a thread ends.
#pragma once

#include "user/window/window.h"

namespace platform::user {

// DestroyWindow: owned windows first, hidden, WM_DESTROY top-down, WM_NCDESTROY bottom-up.
// Runs on the window's own thread (children of other threads are destroyed on theirs).
void destroy_window(Window& window);

// A window whose WM_NCCREATE refused: WM_NCDESTROY only.
void destroy_without_destroy_message(Window& window);

// Every window of a thread that has ended: gone without messages to its procedures.
void destroy_windows_of_ended_thread(DWORD thread_id);

} // namespace platform::user
