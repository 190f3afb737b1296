// Which thread has which queue. A thread gets its queue on its first call that needs one; it
// is closed when the thread ends (or is terminated), after which posts to it fail.
#pragma once

#include <memory>

#include <platform/win32/types.h>

#include "user/queue/message_queue.h"

namespace platform::user {

namespace detail {
// A plain pointer (no destructor): the registry holds the queue, and exit-time code of the
// thread may still use it.
extern thread_local MessageQueue* current_queue [[gnu::tls_model("initial-exec")]];
MessageQueue& create_current_queue();
} // namespace detail

// The calling thread's queue, created on first use.
inline MessageQueue& current_queue() {
    return detail::current_queue ? *detail::current_queue : detail::create_current_queue();
}
// The calling thread's queue if it has one (never creates it).
inline MessageQueue* current_queue_if_any() { return detail::current_queue; }
// The queue of a live thread, or null when that thread has none (yet, or any more).
std::shared_ptr<MessageQueue> queue_of_thread(DWORD thread_id);

// What else ends with a thread's queue (the window layer destroys the thread's windows).
// Runs after the queue is closed, on the ending thread or on the one that terminated it.
using QueueEndHook = void (*)(DWORD thread_id);
void on_queue_end(QueueEndHook hook);

// What must happen while the ending thread's queue and windows still work (its waiting thread
// calls run). Runs before the queue is closed, on the same thread as the end hooks.
void on_queue_closing(QueueEndHook hook);

} // namespace platform::user
