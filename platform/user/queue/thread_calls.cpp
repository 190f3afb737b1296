// Thread calls: a queue of calls per thread, each post nudging the thread's hidden call window
// with a posted message. A window message, unlike a thread message, is dispatched by every loop
// of the thread, modal ones included; the calls themselves stay in the queue here, so a nudge
// that is late or doubled never runs a call twice, and one that never comes loses nothing.
#include <platform/thread_calls.h>

#include <deque>
#include <mutex>
#include <unordered_map>

#include <platform/win32/kernel.h>
#include <platform/win32/messages.h>
#include <platform/win32/window.h>

#include "user/layer_lock.h"
#include "user/queue/thread_queues.h"
#include "user/window/system_class.h"

namespace platform {

class ThreadCalls : public std::enable_shared_from_this<ThreadCalls> {
public:
    std::mutex mutex;
    std::deque<std::function<void()>> pending; // guarded by the mutex, like the two below
    HWND window = nullptr;                     // null once the program destroyed it
    bool closed = false;                       // the thread has ended
};

} // namespace platform

namespace platform::user {

namespace {

constexpr char call_window_class[] = "#43770";
constexpr UINT call_message = WM_USER;

using CallsLock = LayerLock<std::mutex>;

struct Registry {
    std::mutex mutex;
    std::unordered_map<DWORD, ThreadCallTarget> targets;
};

// A plain pointer (no destructor): the registry holds the target while its thread runs.
thread_local ThreadCalls* current = nullptr;
// Set once the calling thread's calls were closed at its end, so none are made again.
thread_local bool ended = false;

void close_calls_of(DWORD thread_id);

// Lives until the process ends: threads ending during exit still close their calls.
Registry& registry() {
    static Registry* instance = [] {
        on_queue_closing(&close_calls_of);
        return new Registry;
    }();
    return *instance;
}

void run_pending(ThreadCalls& calls) noexcept {
    for (;;) {
        std::function<void()> call;
        {
            CallsLock lock(calls.mutex);
            if (calls.pending.empty()) return;
            call = std::move(calls.pending.front());
            calls.pending.pop_front();
        }
        call();
    }
}

void close_calls_of(DWORD thread_id) {
    ThreadCallTarget target;
    {
        Registry& r = registry();
        CallsLock lock(r.mutex);
        const auto it = r.targets.find(thread_id);
        if (it == r.targets.end()) return;
        target = std::move(it->second);
        r.targets.erase(it);
    }
    {
        CallsLock lock(target->mutex);
        target->closed = true;
    }
    if (GetCurrentThreadId() == thread_id) {
        current = nullptr;
        ended = true;
    }
    run_pending(*target);
}

LRESULT CALLBACK call_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* calls = reinterpret_cast<ThreadCalls*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (calls && message == call_message) {
        run_pending(*calls);
        return 0;
    }
    if (calls && message == WM_NCDESTROY) {
        // The program destroyed it: what it was nudged for runs now; a later use of the thread's
        // calls makes a new window.
        {
            CallsLock lock(calls->mutex);
            calls->window = nullptr;
        }
        run_pending(*calls);
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND make_call_window(ThreadCalls& calls) {
    static std::once_flag once;
    register_system_class(once, {call_window_class, &call_window_proc});
    const HWND window = CreateWindowExA(0, call_window_class, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, nullptr, nullptr);
    if (window) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&calls));
    return window;
}

} // namespace

} // namespace platform::user

namespace platform {

ThreadCallTarget this_thread_calls() {
    using namespace platform::user;
    if (ended) return nullptr;
    if (!current) {
        auto target = std::make_shared<ThreadCalls>();
        Registry& r = registry();
        CallsLock lock(r.mutex);
        r.targets[GetCurrentThreadId()] = target;
        current = target.get();
    }
    bool windowless;
    {
        CallsLock lock(current->mutex);
        windowless = !current->window;
    }
    if (windowless) {
        const HWND window = make_call_window(*current);
        if (!window) return nullptr;
        CallsLock lock(current->mutex);
        current->window = window;
    }
    return current->shared_from_this();
}

bool post_thread_call(const ThreadCallTarget& target, std::function<void()> call) {
    if (!target || !call) return false;
    user::CallsLock lock(target->mutex);
    if (target->closed || !target->window) return false;
    target->pending.push_back(std::move(call));
    if (PostMessageA(target->window, user::call_message, 0, 0)) return true;
    target->pending.pop_back();
    return false;
}

void run_thread_calls() {
    if (user::current) user::run_pending(*user::current);
}

} // namespace platform
