// EnableWindow: a disabled window gets no input; disabling cancels its modes first.
#include <platform/win32/window.h>

#include "user/input/focus.h"
#include "user/input/input_state.h"
#include "user/window/send.h"
#include "user/window/tree.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

// Must run on the window's own thread: the focus it examines and clears is that of the calling
// thread. Returns the earlier disabled state.
BOOL enable_here(user::Window& window, bool enable) {
    bool was_disabled;
    {
        user::WindowLock lock(user::window_mutex());
        was_disabled = (window.style & WS_DISABLED) != 0;
    }
    // Nothing to change: enabling an enabled window (false against true) returns here and sends no
    // message.
    if (was_disabled != enable) return was_disabled;
    if (!enable) user::call_procedure(window, WM_CANCELMODE, 0, 0);
    bool focus_inside = false;
    {
        user::WindowLock lock(user::window_mutex());
        if (enable)
            window.style &= ~static_cast<DWORD>(WS_DISABLED);
        else
            window.style |= WS_DISABLED;
        const HWND focus = user::thread_input_locked().focus;
        const auto focused = user::window_handles().get<user::Window>(focus);
        // The focus may sit in a descendant, which is cut off from input as well.
        focus_inside = !enable && focused &&
                       (focused.get() == &window || user::is_descendant_locked(*focused, window));
    }
    // Done after the lock is released, so WM_KILLFOCUS arrives before WM_ENABLE.
    if (focus_inside) user::set_focus(nullptr);
    user::call_procedure(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

} // namespace

BOOL EnableWindow(HWND handle, BOOL enable) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    // The result is nonzero if the window was disabled before the call, not a sign of success.
    return static_cast<BOOL>(
        user::run_on_thread_of(*window, [&] { return LRESULT{enable_here(*window, enable != FALSE)}; }));
}
