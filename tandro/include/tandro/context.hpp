// The worker's side and the caller's side of inter-thread signalling.
#pragma once

#include <platform/win32/kernel.h>

namespace tandro {

struct worker_entry;

// Per worker, in the frame of its thread procedure. The handles are owned by its launch record.
struct thread_context {
    HANDLE abort_event;
    HANDLE caller_thread;
};

// The two thread-local-storage indices: the worker's context, and the marker that tells library
// workers (0xFFFFFFFF) from every other thread (0).
struct context_slots {
    DWORD context_slot;
    DWORD marker_slot;
};

// The slots, allocated on first use; their release is registered for process exit.
const context_slots& get_context_slots();

// Marks the calling thread as a library worker whose context is `context`.
void mark_worker(thread_context* context);

// The calling worker's context, or null on threads that are not library workers.
thread_context* current_context();

// True when the calling worker's abort event is set. Never blocks; false on other threads.
bool abort_requested();

// Asks the worker to stop by setting its abort event, which stays set.
void request_abort(const worker_entry& entry);

// Waits for `handle` up to `timeout_ms` while dispatching the calling thread's messages.
// WAIT_OBJECT_0 when signalled, WAIT_TIMEOUT when the time is up or WM_QUIT arrived, otherwise
// what the underlying wait reported.
DWORD wait_with_message_loop(HANDLE handle, DWORD timeout_ms);

} // namespace tandro
