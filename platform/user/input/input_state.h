// Where keyboard and mouse input goes: each thread's focus and active window, and the
// process-wide foreground window and mouse capture. All guarded by the window lock; a
// thread's state is changed only by that thread (calls for another thread's windows are
// carried to it).
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

struct ThreadInput {
    HWND focus = nullptr;
    HWND active = nullptr;
};

struct GlobalInput {
    HWND foreground = nullptr;
    // The thread of the last foreground window: keys pressed while no window is in the
    // foreground still reach it, so its key state follows the keyboard (an Alt released after
    // Alt+F4 closed its last window is not left down).
    DWORD foreground_thread = 0;
    HWND capture = nullptr;
    DWORD capture_thread = 0;
};

// The calling thread's state (it gets a queue if it has none). Window lock held.
ThreadInput& thread_input_locked();
GlobalInput& global_input_locked();

} // namespace platform::user
