// Mouse capture: one window at a time gets all mouse input, wherever the cursor is.
#include <platform/win32/kernel.h>
#include <platform/win32/window.h>

#include "user/input/input_state.h"
#include "user/window/send.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

// Replaces the capture window and tells the one losing it.
HWND change_capture(HWND target) {
    HWND previous;
    {
        user::WindowLock lock(user::window_mutex());
        user::GlobalInput& global = user::global_input_locked();
        previous = global.capture;
        if (previous == target) return previous;
        global.capture = target;
        global.capture_thread = target ? GetCurrentThreadId() : 0;
    }
    if (const auto old = user::window_of(previous))
        user::send_to(*old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(target));
    return previous;
}

} // namespace

HWND SetCapture(HWND handle) {
    const auto window = user::checked_window(handle);
    // Only a window of the calling thread can take the capture.
    if (!window || window->thread_id != GetCurrentThreadId()) return nullptr;
    const HWND previous = change_capture(handle);
    user::WindowLock lock(user::window_mutex());
    const auto old = user::window_handles().get<user::Window>(previous);
    return old && old->thread_id == GetCurrentThreadId() ? previous : nullptr;
}

BOOL ReleaseCapture() {
    {
        user::WindowLock lock(user::window_mutex());
        if (user::global_input_locked().capture_thread != GetCurrentThreadId()) return TRUE;
    }
    change_capture(nullptr);
    return TRUE;
}

HWND GetCapture() {
    user::WindowLock lock(user::window_mutex());
    const user::GlobalInput& global = user::global_input_locked();
    return global.capture_thread == GetCurrentThreadId() ? global.capture : nullptr;
}
