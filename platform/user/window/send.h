// Delivering messages to windows: the direct call on the owning thread, the blocking send
// across threads, and running any call on the thread that owns a window.
#pragma once

#include <type_traits>

#include <platform/win32/kernel.h>
#include <platform/win32/window.h>

#include "user/queue/sent_message.h"
#include "user/window/window.h"

namespace platform::user {

inline LRESULT call_procedure(const Window& window, UINT message, WPARAM wparam, LPARAM lparam) {
    const WNDPROC procedure = window.procedure.load(std::memory_order_relaxed);
    return procedure ? procedure(window.handle, message, wparam, lparam) : 0;
}

// SendMessage to a window: a direct call on its own thread, a blocking send from any other.
// 0 when the window has no thread (the desktop) or its thread ends before answering.
LRESULT send_to(const Window& window, UINT message, WPARAM wparam, LPARAM lparam);

// Queues `sent` for the receiving thread and waits for the answer, serving what other
// threads send to this one meanwhile. 0 if the receiver has ended.
LRESULT send_and_wait(MessageQueue& receiver, SentMessage& sent);

// Runs `call` on the thread that owns `window` and returns its result: at once when that is
// the calling thread, else as a sent message (the caller blocks, serving its own sends).
template <class Call>
LRESULT run_on_thread_of(const Window& window, Call&& call) {
    if (!window.queue || window.thread_id == GetCurrentThreadId()) return call();
    using Stored = std::remove_reference_t<Call>;
    SentMessage sent;
    sent.window = window.handle;
    sent.task = [](void* data) -> LRESULT { return (*static_cast<Stored*>(data))(); };
    sent.task_data = const_cast<void*>(static_cast<const void*>(&call));
    return send_and_wait(*window.queue, sent);
}

} // namespace platform::user
