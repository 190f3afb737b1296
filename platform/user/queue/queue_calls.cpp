// The Win32-shaped queue calls.
#include <platform/win32/kernel.h>
#include <platform/win32/messages.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/paint/update_region.h"
#include "user/queue/thread_queues.h"
#include "user/window/send.h"
#include "user/window/tree.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

// Builds the filter of a Get/PeekMessage call; false for a window that does not exist.
bool make_filter(HWND window, UINT first, UINT last, user::MessageFilter& filter) {
    filter.first = first;
    filter.last = last;
    filter.window = window;
    // Neither value names a real window, and takes_window() does not consult the family for them,
    // so it stays empty.
    if (!window || window == user::MessageFilter::thread_messages_only) return true;
    const auto target = user::window_of(window);
    if (!target) return false;
    user::WindowLock lock(user::window_mutex());
    // The family is a snapshot: a child created while GetMessage is blocked with this filter is
    // not in it, and its messages stay queued.
    user::collect_family_locked(*target, filter.family);
    return true;
}

BOOL peek(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    if (!msg) return platform::fail(ERROR_INVALID_PARAMETER);
    user::MessageFilter filter;
    if (!make_filter(window, first, last, filter))
        return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    // PM_REMOVE is the one flag looked at; other bits have no effect.
    return user::current_queue().peek(*msg, filter, (remove & PM_REMOVE) != 0);
}

BOOL get(LPMSG msg, HWND window, UINT first, UINT last) {
    // Errors give -1, which a plain `while (GetMessage(...))` loop takes for true; callers have to
    // tell it from 0, the result for WM_QUIT.
    if (!msg) return platform::fail<BOOL>(ERROR_INVALID_PARAMETER, -1);
    user::MessageFilter filter;
    if (!make_filter(window, first, last, filter))
        return platform::fail<BOOL>(ERROR_INVALID_WINDOW_HANDLE, -1);
    user::current_queue().get(*msg, filter);
    return msg->message != WM_QUIT;
}

LRESULT dispatch(const MSG* msg) {
    if (!msg) return platform::fail<LRESULT>(ERROR_INVALID_PARAMETER);
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a procedure the thread's own timer names is called; any other lParam is data.
        const auto procedure = reinterpret_cast<TIMERPROC>(msg->lParam);
        // The timer may have been killed after its WM_TIMER was retrieved. The message then goes
        // on to the window procedure, or ends with 0 if it has no window.
        if (user::current_queue().has_timer(msg->hwnd, msg->wParam, procedure)) {
            procedure(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
            return 0;
        }
    }
    if (!msg->hwnd) return 0;
    if (user::Window* window = user::own_window(msg->hwnd)) {
        const LRESULT result = user::call_procedure(*window, msg->message, msg->wParam, msg->lParam);
        // The procedure may have destroyed the window, so the handle is tested again before the
        // pointer is used.
        if (msg->message == WM_PAINT && IsWindow(msg->hwnd)) user::finish_paint(*window);
        return result;
    }
    // A window that exists but belongs to another thread is refused with an error of its own, as
    // its procedure must run on its own thread.
    return platform::fail<LRESULT>(user::window_of(msg->hwnd) ? ERROR_WINDOW_OF_OTHER_THREAD
                                                             : ERROR_INVALID_WINDOW_HANDLE);
}

} // namespace

BOOL PostThreadMessageA(DWORD thread_id, UINT message, WPARAM wparam, LPARAM lparam) {
    // Posting is a call of the user layer, so the caller gets its queue; posting to that
    // queue needs no look-up.
    if (user::MessageQueue& own = user::current_queue(); own.thread_id() == thread_id)
        return own.post(nullptr, message, wparam, lparam);
    const auto queue = user::queue_of_thread(thread_id);
    // The thread may end between the look-up and the post; its closed queue then refuses, and the
    // caller gets the same error as for an unknown id.
    if (!queue || !queue->post(nullptr, message, wparam, lparam))
        return platform::fail(ERROR_INVALID_THREAD_ID);
    return TRUE;
}

void PostQuitMessage(int exit_code) { user::current_queue().post_quit(exit_code); }

BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    return peek(msg, window, first, last, remove);
}

// Shares its path with the A variant, as GetMessage and DispatchMessage do: no characters are
// converted between the two.
BOOL PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    return peek(msg, window, first, last, remove);
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last) {
    return get(msg, window, first, last);
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT first, UINT last) {
    return get(msg, window, first, last);
}

LRESULT DispatchMessageA(const MSG* msg) { return dispatch(msg); }

LRESULT DispatchMessageW(const MSG* msg) { return dispatch(msg); }

BOOL IsWindowUnicode(HWND) { return FALSE; }

DWORD GetQueueStatus(UINT flags) { return user::current_queue().status(flags); }

BOOL WaitMessage() {
    // Returns without retrieving anything, so the caller still has to peek or get. Messages sent
    // by other threads are run during the wait.
    user::current_queue().wait_for_input();
    return TRUE;
}

DWORD GetMessageTime() { return user::current_queue().last_message_time(); }
