// The registry, the thread context and the waits: the parts of the library that are not
// templates.
#include <tandro/tandro.hpp>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <platform/thread_calls.h>
#include <platform/win32/messages.h>

namespace tandro {

namespace {

constexpr DWORD shutdown_grace_ms = 5000;
constexpr DWORD terminated_exit_code = 0x0D7EFFFFu;
const LPVOID worker_marker = reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(0xFFFFFFFFu));

// Members are destroyed in reverse order: the registry (and with it the shutdown) goes first,
// the process-wide share of its mutex afterwards. A function-local static makes the one-time
// creation safe against concurrent first use.
struct registry_storage {
    shared_handle mutex = make_shared_handle(::CreateMutexA(nullptr, FALSE, nullptr));
    std::recursive_mutex fallback;
    worker_registry registry;
};

registry_storage& storage() {
    static registry_storage instance;
    return instance;
}

// Retrieves and dispatches one message. False when the loop must stop: WM_QUIT (consumed and
// not posted again) or a failed retrieval.
bool pump_one(const MSG& peeked) {
    MSG msg{};
    const bool unicode = ::IsWindowUnicode(peeked.hwnd) != FALSE;
    const BOOL got = unicode ? ::GetMessageW(&msg, nullptr, 0, 0) : ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) return false;
    ::TranslateMessage(&msg);
    if (unicode)
        ::DispatchMessageW(&msg);
    else
        ::DispatchMessageA(&msg);
    return true;
}

bool peek(MSG& msg) { return ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE; }

// The clock is read only for a finite timeout: an INFINITE one stays INFINITE.
DWORD start_time(DWORD timeout_ms) { return timeout_ms == INFINITE ? 0 : ::GetTickCount(); }

DWORD remaining(DWORD start, DWORD timeout_ms) {
    if (timeout_ms == INFINITE) return INFINITE;
    const DWORD elapsed = ::GetTickCount() - start;
    return timeout_ms - std::min(timeout_ms, elapsed);
}

bool has_ended(HANDLE thread) { return ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }

// The waits can watch this many handles besides the input.
constexpr std::size_t max_watched = 63;

} // namespace

// ---- registry ----

worker_entry::worker_entry()
    : thread_id(0), abort_event(make_shared_handle(::CreateEventA(nullptr, TRUE, FALSE, nullptr))) {}

registry_lock::registry_lock(shared_handle held, worker_registry* target,
                             std::recursive_mutex* fallback)
    : mutex(std::move(held)), registry(target) {
    if (mutex)
        ::WaitForSingleObject(mutex.get(), INFINITE);
    else
        fallback_ = std::unique_lock(*fallback);
}

registry_lock::~registry_lock() {
    if (mutex) ::ReleaseMutex(mutex.get());
}

registry_lock lock_registry() {
    registry_storage& s = storage();
    return registry_lock(s.mutex, &s.registry, &s.fallback);
}

void register_worker(const worker_entry& entry) {
    registry_lock lock = lock_registry();
    // The system hands an ended thread's id to new threads even while a handle of it is open,
    // so an ended worker's entry could hide a new worker from the shutdown. Ended entries are
    // worthless to it: dropping them keeps the registry as small as the workers that run.
    std::erase_if(*lock.registry, [](const auto& item) {
        return item.second.thread && has_ended(item.second.thread.get());
    });
    lock.registry->emplace(entry.thread_id, entry);
}

bool worker_registry::wait_all(DWORD timeout_ms) {
    const DWORD start = start_time(timeout_ms);

    // Only workers that have a thread and have not ended are waited for, so an ended worker
    // cannot make the wait return at once over and over, and a failed start (no thread) does
    // not cut the others' time short.
    // Shares of the threads: a handler run inside the wait may register a worker, and that
    // drops the entries of ended workers and may close their threads.
    std::vector<shared_handle> running;
    running.reserve(size());
    for (const auto& [id, entry] : *this)
        if (entry.thread) running.push_back(entry.thread);
    std::vector<HANDLE> handles;

    auto drop_ended = [&] {
        std::erase_if(running, [](const shared_handle& thread) { return has_ended(thread.get()); });
        handles.clear();
        for (const shared_handle& thread : running) handles.push_back(thread.get());
        return running.empty();
    };

    while (!drop_ended()) {
        const DWORD watched = static_cast<DWORD>(std::min(handles.size(), max_watched));
        const DWORD r = ::MsgWaitForMultipleObjects(watched, handles.data(), FALSE,
                                                    remaining(start, timeout_ms), QS_ALLINPUT);
        if (r == WAIT_OBJECT_0 + watched) {
            MSG msg{};
            while (peek(msg)) {
                if (!pump_one(msg)) break;
                if (drop_ended()) return true;
            }
        } else if (r == WAIT_TIMEOUT || r == WAIT_FAILED) {
            return false;
        }
    }
    return true;
}

namespace {

bool any_running(const worker_registry& registry) {
    return std::any_of(registry.begin(), registry.end(), [](const auto& item) {
        return item.second.thread && !has_ended(item.second.thread.get());
    });
}

} // namespace

// Until nothing runs: a handler run inside the wait may launch and register another worker,
// which the next pass stops.
void worker_registry::stop_all() {
    while (any_running(*this)) {
        for (auto& [id, entry] : *this) ::SetEvent(entry.abort_event.get());
        if (wait_all(shutdown_grace_ms)) continue;
        for (auto& [id, entry] : *this)
            if (entry.thread && !has_ended(entry.thread.get()))
                ::TerminateThread(entry.thread.get(), terminated_exit_code);
    }
}

worker_registry::~worker_registry() {
    stop_all();
    // Reports handed to the exiting thread that no loop has run yet.
    platform::run_thread_calls();
}

// ---- thread context ----

namespace {

context_slots slots_storage{TLS_OUT_OF_INDEXES, TLS_OUT_OF_INDEXES};
std::once_flag slots_once;

void release_slots() {
    ::TlsFree(slots_storage.marker_slot);
    ::TlsFree(slots_storage.context_slot);
}

} // namespace

const context_slots& get_context_slots() {
    std::call_once(slots_once, [] {
        slots_storage.context_slot = ::TlsAlloc();
        slots_storage.marker_slot = ::TlsAlloc();
        std::atexit(release_slots);
    });
    return slots_storage;
}

void mark_worker(thread_context* context) {
    const context_slots& slots = get_context_slots();
    ::TlsSetValue(slots.marker_slot, worker_marker);
    ::TlsSetValue(slots.context_slot, context);
}

thread_context* current_context() {
    const context_slots& slots = get_context_slots();
    if (!::TlsGetValue(slots.marker_slot)) return nullptr;
    return static_cast<thread_context*>(::TlsGetValue(slots.context_slot));
}

bool abort_requested() {
    const thread_context* context = current_context();
    return context && ::WaitForSingleObject(context->abort_event, 0) == WAIT_OBJECT_0;
}

void request_abort(const worker_entry& entry) { ::SetEvent(entry.abort_event.get()); }

namespace {

// A worker hands its report over before it ends, so once its thread is signalled the report
// waits here: run it before the wait returns, and waiting for a worker means its report is in.
DWORD signalled() {
    platform::run_thread_calls();
    return WAIT_OBJECT_0;
}

} // namespace

DWORD wait_with_message_loop(HANDLE handle, DWORD timeout_ms) {
    const DWORD start = start_time(timeout_ms);
    for (;;) {
        const DWORD r = ::MsgWaitForMultipleObjects(1, &handle, FALSE,
                                                    remaining(start, timeout_ms), QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) return signalled();
        if (r != WAIT_OBJECT_0 + 1) return r;
        MSG msg{};
        while (peek(msg)) {
            if (!pump_one(msg)) return WAIT_TIMEOUT;
            if (::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0) return signalled();
        }
    }
}

} // namespace tandro
