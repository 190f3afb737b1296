/*
 * Implements SetTimer and KillTimer on the timers that a message queue keeps. Without a window the
 * calling thread's queue is used, otherwise the queue the window refers to, which may belong to
 * another thread.
 */
#include <algorithm>

#include <platform/win32/messages.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/queue/thread_queues.h"
#include "user/window/windows.h"

namespace user = platform::user;

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    // Clamping turns a period of 0 into USER_TIMER_MINIMUM, so a timer is not due again the moment
    // it restarts.
    elapse = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    if (!handle) return user::current_queue().set_timer(nullptr, id, elapse, procedure).value_or(0);
    const auto window = user::window_of(handle);
    if (!window || !window->queue) return platform::fail<UINT_PTR>(ERROR_INVALID_WINDOW_HANDLE);
    if (!window->queue->set_timer(handle, id, elapse, procedure, &window->gone))
        return platform::fail<UINT_PTR>(ERROR_INVALID_WINDOW_HANDLE);
    // A window's timer keeps the caller's id; id 0 is a valid id, so success is reported as 1.
    return id ? id : 1;
}

BOOL KillTimer(HWND handle, UINT_PTR id) {
    if (!handle) {
        user::MessageQueue* queue = user::current_queue_if_any();
        // A thread without a queue has no timers, so this answers FALSE without creating one.
        return queue && queue->kill_timer(nullptr, id);
    }
    const auto window = user::window_of(handle);
    if (!window || !window->queue) return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    return window->queue->kill_timer(handle, id);
}
