#include "user/window/destroy.h"

#include <platform/win32/kernel.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/paint/top_level.h"
#include "user/queue/thread_queues.h"
#include "user/window/create.h"
#include "user/window/send.h"
#include "user/window/tree.h"
#include "user/window/window_events.h"
#include "user/window/window_pos.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

using Windows = std::vector<std::shared_ptr<Window>>;

// The copy holds references, so the children stay alive and the loop stays valid while each one
// unlinks itself from the real list.
Windows children_of(const Window& window) {
    WindowLock lock(window_mutex());
    return window.children;
}

// The top-level windows `window` owns; those of other threads lose their owner instead.
Windows take_owned(Window& window) {
    Windows owned;
    WindowLock lock(window_mutex());
    for (const auto& top : desktop().children) {
        if (top->owner != &window) continue;
        if (top->thread_id == window.thread_id)
            owned.push_back(top);
        else
            top->owner = nullptr;
    }
    return owned;
}

// Takes the window out of the tree and the handle table. Window lock not held.
void release(Window& window) {
    bool top_level;
    {
        WindowLock lock(window_mutex());
        // Asked before unlinking, which changes the window's place in the tree.
        top_level = window.parent == &desktop();
        window.gone.store(true, std::memory_order_release);
        // `owner` is a plain pointer and would dangle once this window is freed.
        for (const auto& top : desktop().children)
            if (top->owner == &window) top->owner = nullptr;
        --window.window_class->windows;
        unlink_locked(window);
    }
    if (window.queue) window.queue->forget_window(window.handle);
    if (top_level) top_level_released(window);
    if (window.thread_id == GetCurrentThreadId()) forget_own_window(window.handle);
    kernel::LayerScope scope;
    // Last, because the steps above still use the handle and this drops the table's reference to
    // the window.
    window_handles().remove(window.handle);
}

void send_destroy(Window& window) {
    {
        WindowLock lock(window_mutex());
        if (window.stage == Window::Stage::destroying) return;
        // Set before the message goes out, so a WM_DESTROY handler that calls DestroyWindow on the
        // same window returns at once.
        window.stage = Window::Stage::destroying;
    }
    send_to(window, WM_DESTROY, 0, 0);
    // Listed after the window's own WM_DESTROY, so children its handler has already destroyed are
    // not visited.
    for (const auto& child : children_of(window)) send_destroy(*child);
}

// WM_NCDESTROY children first; each window is released on its own thread.
void send_ncdestroy(Window& window) {
    if (window.thread_id != GetCurrentThreadId() && window.queue) {
        // The same function runs again on the owning thread, where the test above is false and the
        // work is done.
        run_on_thread_of(window, [&] {
            send_ncdestroy(window);
            return LRESULT{0};
        });
        return;
    }
    for (const auto& child : children_of(window)) send_ncdestroy(*child);
    call_procedure(window, WM_NCDESTROY, 0, 0);
    release(window);
}

void release_silently(Window& window, DWORD ended_thread) {
    // Children of the ended thread go silently too; those of other threads get the full destroy,
    // messages included, on their own thread.
    for (const auto& child : children_of(window)) {
        if (child->thread_id == ended_thread)
            release_silently(*child, ended_thread);
        else
            run_on_thread_of(*child, [&] {
                destroy_window(*child);
                return LRESULT{0};
            });
    }
    release(window);
}

// The ended thread's windows whose parent belongs to another thread (or is the desktop):
// destroying them takes all of the thread's other windows with them.
void collect_roots_locked(const Window& window, DWORD thread_id, Windows& roots) {
    // The search does not go below a match: for desktop > A (running) > B (ended) > C (ended),
    // only B is collected.
    for (const auto& child : window.children) {
        if (child->thread_id == thread_id)
            roots.push_back(child);
        else
            collect_roots_locked(*child, thread_id, roots);
    }
}

} // namespace

void destroy_window(Window& window) {
    {
        WindowLock lock(window_mutex());
        if (window.stage == Window::Stage::destroying || window.gone) return;
    }
    // Keeps the window alive to the end of this function, since release drops the handle table's
    // reference.
    const std::shared_ptr<Window> keep = window_of(window.handle);
    if (!keep) return;
    notify_parents_of(window, WM_DESTROY);
    for (const auto& owned : take_owned(window)) destroy_window(*owned);
    bool visible;
    {
        WindowLock lock(window_mutex());
        visible = window.visible();
    }
    // SWP_NOMOVE, SWP_NOSIZE and SWP_NOZORDER make the zeros and the null mean "unchanged"; the
    // call only hides the window.
    if (visible)
        set_window_pos(window, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    window_destroying(window, false);
    // The whole subtree gets WM_DESTROY before WM_NCDESTROY starts. For a parent P with child C:
    // WM_DESTROY to P, then C; WM_NCDESTROY to C, then P.
    send_destroy(window);
    send_ncdestroy(window);
}

void destroy_without_destroy_message(Window& window) {
    {
        WindowLock lock(window_mutex());
        window.stage = Window::Stage::destroying;
    }
    send_ncdestroy(window);
}

void destroy_windows_of_ended_thread(DWORD thread_id) {
    Windows roots;
    {
        WindowLock lock(window_mutex());
        collect_roots_locked(desktop(), thread_id, roots);
        collect_roots_locked(message_root(), thread_id, roots);
    }
    for (const auto& root : roots) {
        window_destroying(*root, true);
        release_silently(*root, thread_id);
    }
}

} // namespace platform::user

namespace user = platform::user;

BOOL DestroyWindow(HWND handle) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    // A thread may destroy only its own windows, and the desktop not at all.
    if (window.get() == &user::desktop() || window->thread_id != GetCurrentThreadId())
        return platform::fail(ERROR_ACCESS_DENIED);
    user::destroy_window(*window);
    return TRUE;
}
