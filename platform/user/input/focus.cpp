/*
 * Moves focus and activation between windows and sends the matching messages. The state is changed
 * under the window lock first, and the messages go out after its release, so a handler that asks
 * for the focus or active window sees the new one. Focusing a window first activates its top-level
 * window, and a window that is hidden or destroyed hands both on through the same two functions.
 * Handlers can change focus or destroy windows, so state and handles are checked again between
 * steps.
 */
#include "user/input/focus.h"

#include <platform/win32/kernel.h>

#include "kernel/fail.h"
#include "user/geometry/coordinates.h"
#include "user/input/input_state.h"
#include "user/window/send.h"
#include "user/window/tree.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// Walks up to the desktop, so one disabled or minimized ancestor is enough to refuse the focus.
bool takes_focus_locked(const Window& window) {
    for (const Window* w = &window; w && w != &desktop(); w = w->parent)
        if (w->style & (WS_DISABLED | WS_MINIMIZE)) return false;
    return true;
}

// True for the window itself or a descendant; false when the handle names no window.
bool inside_locked(HWND candidate, const Window& window) {
    const auto target = window_handles().get<Window>(candidate);
    return target && (target.get() == &window || is_descendant_locked(*target, window));
}

// The window to activate when `leaving` stops being active: its owner if that can be active,
// else the highest visible, enabled top-level window of the thread.
Window* successor_locked(const Window& leaving) {
    if (Window* owner = leaving.owner)
        if (owner->visible() && !(owner->style & WS_DISABLED) && !owner->gone) return owner;
    for (const auto& top : desktop().children) {
        // Only windows of the same thread qualify, since activation is kept per thread.
        if (top.get() == &leaving || top->thread_id != leaving.thread_id) continue;
        if (top->visible() && !(top->style & WS_DISABLED) && !top->gone) return top.get();
    }
    return nullptr;
}

} // namespace

HWND set_focus(HWND target) {
    std::shared_ptr<Window> window;
    if (target) {
        window = checked_window(target);
        if (!window) return nullptr;
        WindowLock lock(window_mutex());
        if (window->thread_id != GetCurrentThreadId() || !takes_focus_locked(*window))
            return nullptr;
    }
    HWND previous;
    Window* top = nullptr;
    {
        WindowLock lock(window_mutex());
        previous = thread_input_locked().focus;
        // Already focused: no activation and no messages.
        if (previous == target) return previous;
        if (window) top = &top_level_locked(*window);
    }
    if (top) {
        bool inactive;
        {
            WindowLock lock(window_mutex());
            inactive = thread_input_locked().active != top->handle;
        }
        // Activation comes before the focus change, so WM_ACTIVATE precedes WM_SETFOCUS.
        if (inactive) activate(top, WA_ACTIVE);
    }
    {
        WindowLock lock(window_mutex());
        ThreadInput& input = thread_input_locked();
        // Read again because an activation handler may have moved the focus meanwhile, perhaps to
        // this very target.
        previous = input.focus;
        if (previous == target) return previous;
        input.focus = target;
    }
    if (const auto old = window_of(previous))
        call_procedure(*old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(target), 0);
    // The WM_KILLFOCUS handler may have destroyed the target; the shared pointer keeps the object,
    // but not the window, alive.
    if (window && IsWindow(target))
        call_procedure(*window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND activate(Window* top, WORD how) {
    const HWND target = top ? top->handle : nullptr;
    HWND previous;
    {
        WindowLock lock(window_mutex());
        ThreadInput& input = thread_input_locked();
        previous = input.active;
        if (previous == target) return previous;
        input.active = target;
        // Gaining activation also takes the foreground for this thread. Activating nothing clears
        // the foreground only if it was the window losing activation, so another thread's
        // foreground window stays.
        if (top) {
            global_input_locked().foreground = target;
            global_input_locked().foreground_thread = GetCurrentThreadId();
        } else if (global_input_locked().foreground == previous) global_input_locked().foreground = nullptr;
    }
    if (const auto old = window_of(previous)) {
        call_procedure(*old, WM_NCACTIVATE, FALSE, 0);
        call_procedure(*old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(target));
    }
    // The handle is tested before the object is touched, since the handlers just called may have
    // destroyed the window.
    if (top && IsWindow(target)) {
        call_procedure(*top, WM_NCACTIVATE, TRUE, 0);
        call_procedure(*top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

void input_leaves(Window& window, bool destroying, bool silent) {
    HWND lost_focus = nullptr;
    Window* successor = nullptr;
    bool was_active = false;
    HWND lost_capture = nullptr;
    {
        WindowLock lock(window_mutex());
        GlobalInput& global = global_input_locked();
        // The capture is cleared in both modes; WM_CAPTURECHANGED follows only when not silent.
        if (global.capture && inside_locked(global.capture, window)) {
            lost_capture = global.capture;
            global.capture = nullptr;
            global.capture_thread = 0;
        }
        // Returns before the per-thread state is used: the calling thread's focus and activation
        // are not those of the window's ended thread.
        if (silent) {
            if (global.foreground && inside_locked(global.foreground, window)) global.foreground = nullptr;
            return;
        }
        ThreadInput& input = thread_input_locked();
        if (input.focus && inside_locked(input.focus, window)) lost_focus = input.focus;
        // No descendant test is needed here, as the active window is a top-level one.
        was_active = input.active == window.handle;
        if (was_active) successor = successor_locked(window);
    }
    if (lost_capture)
        if (const auto w = window_of(lost_capture)) call_procedure(*w, WM_CAPTURECHANGED, 0, 0);
    if (lost_focus) {
        // Hiding a child hands the focus to its parent; destroying leaves no focus.
        Window* parent = window.is_child() && !destroying ? window.parent : nullptr;
        set_focus(parent ? parent->handle : nullptr);
    }
    // The focus has been moved by now, so WM_KILLFOCUS comes before the deactivation messages.
    // With no successor the thread is left without an active window.
    if (was_active) activate(successor, WA_ACTIVE);
}

} // namespace platform::user

namespace user = platform::user;

HWND SetFocus(HWND window) { return user::set_focus(window); }

HWND GetFocus() {
    user::WindowLock lock(user::window_mutex());
    return user::thread_input_locked().focus;
}

HWND GetActiveWindow() {
    user::WindowLock lock(user::window_mutex());
    return user::thread_input_locked().active;
}

// A child handle activates its top-level window. The result is the window active before, which is
// null if there was none.
HWND SetActiveWindow(HWND handle) {
    const auto window = user::checked_window(handle);
    if (!window) return nullptr;
    user::Window* top;
    {
        user::WindowLock lock(user::window_mutex());
        if (window->thread_id != GetCurrentThreadId())
            return platform::fail<HWND>(ERROR_ACCESS_DENIED);
        top = &user::top_level_locked(*window);
    }
    return user::activate(top, WA_ACTIVE);
}

HWND GetForegroundWindow() {
    user::WindowLock lock(user::window_mutex());
    return user::global_input_locked().foreground;
}

BOOL SetForegroundWindow(HWND handle) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    // Activation changes the state of the calling thread, so it has to run on the thread that owns
    // the window.
    user::run_on_thread_of(*window, [&] {
        user::Window* top;
        {
            user::WindowLock lock(user::window_mutex());
            top = &user::top_level_locked(*window);
        }
        user::activate(top, WA_ACTIVE);
        return LRESULT{0};
    });
    return TRUE;
}
