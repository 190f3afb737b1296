// Creating, starting, stopping and inspecting threads.
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <utility>

#include "kernel/fail.h"
#include "kernel/handles.h"
#include "kernel/stop_requests.h"
#include "kernel/thread.h"
#include "kernel/thread_exit.h"

namespace platform::kernel {

namespace {

// SuspendThread refuses once the count has reached this, so it stays between 0 and 127: the call
// that finds 126 still succeeds, the next one fails with ERROR_ACCESS_DENIED.
constexpr DWORD max_suspend_count = 127;

struct PriorityLevel {
    int priority;
    int nice;
};
// Linux nice values for the platform's levels. Raising needs privileges, so it is best effort.
constexpr std::array<PriorityLevel, 7> priority_levels{{{THREAD_PRIORITY_IDLE, 19},
                                                        {THREAD_PRIORITY_LOWEST, 10},
                                                        {THREAD_PRIORITY_BELOW_NORMAL, 5},
                                                        {THREAD_PRIORITY_NORMAL, 0},
                                                        {THREAD_PRIORITY_ABOVE_NORMAL, -5},
                                                        {THREAD_PRIORITY_HIGHEST, -10},
                                                        {THREAD_PRIORITY_TIME_CRITICAL, -20}}};

// Null for a value not in the table. SetThreadPriority relies on this to reject values that fall
// between or outside the levels.
const PriorityLevel* level_of(int priority) {
    const auto it = std::find_if(priority_levels.begin(), priority_levels.end(),
                                 [&](const PriorityLevel& l) { return l.priority == priority; });
    return it == priority_levels.end() ? nullptr : &*it;
}

// Where ExitThread jumps back to in a thread the layer started: like the platform, it leaves
// the thread without running the destructors of the frames it abandons.
[[gnu::tls_model("initial-exec")]] thread_local std::jmp_buf* exit_point = nullptr;
// Carries ExitThread's code across the jump. longjmp passes only an int and turns 0 into 1, so an
// exit code of 0 could not travel that way.
[[gnu::tls_model("initial-exec")]] thread_local DWORD exit_thread_code = 0;

// What CreateThread hands to the new thread, on the heap because the two run independently. The
// new thread deletes it; CreateThread does so only if no thread was made.
struct Start {
    std::shared_ptr<Thread> thread;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

// Holds a thread created suspended until its count reaches 0. False if it was terminated
// before it could start.
bool wait_until_resumed(Thread& self) {
    WaitLock lock;
    while (self.suspend_count > 0 && !self.terminated.load())
        self.sleep_until(lock.lock(), Deadline::never());
    if (self.terminated.load()) return false;
    // Set under the same hold of the wait lock that saw the count at 0. A SuspendThread call
    // therefore either comes before it and only raises the count, which the loop above sees, or
    // comes after it and makes a stop request.
    self.started = true;
    return true;
}

void name_thread(DWORD id) {
    // Linux allows 15 characters and a terminator. The prefix takes 7, which leaves room for 8
    // digits; snprintf cuts off a longer id, so the name always fits.
    char name[16];
    std::snprintf(name, sizeof name, "tandro-%u", id);
    pthread_setname_np(pthread_self(), name);
}

// Returns the thread's exit code by either route: the routine's return value, or exit_thread_code
// when ExitThread jumps back to the setjmp. The jump is valid only while this frame is alive, so
// the routine must be called from here.
DWORD run(LPTHREAD_START_ROUTINE routine, LPVOID parameter) {
    std::jmp_buf point;
    if (setjmp(point) != 0) return exit_thread_code;
    exit_point = &point;
    return routine(parameter);
}

void* thread_main(void* raw) {
    Start start = std::move(*static_cast<Start*>(raw));
    delete static_cast<Start*>(raw);
    // Taken before the pointer is moved away. It stays valid because adopt_current_thread stores
    // the share for the thread's lifetime.
    Thread& self = *start.thread;
    // Must come before the wait for resumption: CreateThread blocks until the id is known, and
    // would hang on a thread created suspended.
    adopt_current_thread(std::move(start.thread));
    name_thread(self.id());
    if (!wait_until_resumed(self)) return nullptr;
    const DWORD code = run(start.routine, start.parameter);
    // The jump buffer went with run's frame, so nothing called from here on, such as an exit hook,
    // may jump to it.
    exit_point = nullptr;
    end_current_thread(code);
    return nullptr;
}

// Returns a share, so the object outlives the call even if another thread closes the handle
// meanwhile. Callers treat null as a bad handle.
std::shared_ptr<Thread> thread_of(HANDLE handle) {
    if (handle == current_thread_handle) return current_thread_shared();
    return handles().get<Thread>(handle);
}

// Linux applies the nice value to the single thread when given a thread id. `priority` must be in
// the table, since level_of's result is not checked here. Wait lock held.
void apply_priority(const Thread& thread, int priority) {
    // The system may already have given the id of an ended thread to another one.
    if (thread.ended()) return;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread.id()), level_of(priority)->nice);
}

} // namespace

} // namespace platform::kernel

namespace k = platform::kernel;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stack_size, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD thread_id) {
    if (!start) return platform::fail<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
    auto thread = std::make_shared<k::Thread>((flags & CREATE_SUSPENDED) ? 1 : 0);
    // Inserted before the thread exists, so a failure here has no running thread to undo.
    HANDLE handle = k::handles().insert(thread);
    if (!handle) return platform::fail<HANDLE>(ERROR_NOT_ENOUGH_MEMORY, nullptr);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stack_size) {
        const auto page = static_cast<SIZE_T>(::sysconf(_SC_PAGESIZE));
        const SIZE_T rounded = std::max<SIZE_T>(stack_size, PTHREAD_STACK_MIN);
        // Rounds up to whole pages: with 4096-byte pages, 200000 becomes 49 * 4096 = 200704. A
        // size of 0 skips this and keeps the default stack.
        pthread_attr_setstacksize(&attributes, (rounded + page - 1) / page * page);
    }
    auto* launch = new k::Start{thread, start, parameter};
    pthread_t native;
    const int failed = pthread_create(&native, &attributes, &k::thread_main, launch);
    pthread_attr_destroy(&attributes);
    if (failed) {
        delete launch;
        k::handles().remove(handle);
        return platform::fail<HANDLE>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
    }
    // Binding stores the native handle before it publishes the id, so after this both are
    // readable, and SuspendThread or TerminateThread can signal the thread.
    thread->wait_until_bound();
    if (thread_id) *thread_id = thread->id();
    SetLastError(ERROR_SUCCESS);
    return handle;
}

DWORD ResumeThread(HANDLE handle) {
    auto thread = k::thread_of(handle);
    if (!thread) return platform::fail<DWORD>(ERROR_INVALID_HANDLE, static_cast<DWORD>(-1));
    k::WaitLock lock;
    const DWORD previous = thread->suspend_count;
    if (previous == 0) return 0;
    if (--thread->suspend_count == 0) {
        // A terminated thread keeps its stop request, or it could run on before it has frozen.
        if (thread->started && !thread->terminated.load()) k::set_stop_request(*thread, false);
        // Needed for a thread that has not started: it sleeps in wait_until_resumed and has no
        // stop request to withdraw. For a started thread that was just woken this does nothing.
        thread->wake();
    }
    return previous;
}

DWORD SuspendThread(HANDLE handle) {
    auto thread = k::thread_of(handle);
    if (!thread) return platform::fail<DWORD>(ERROR_INVALID_HANDLE, static_cast<DWORD>(-1));
    k::Thread& self = k::current_thread();
    DWORD previous;
    bool must_interrupt = false;
    {
        k::WaitLock lock;
        previous = thread->suspend_count;
        if (previous >= k::max_suspend_count || thread->ended())
            return platform::fail<DWORD>(ERROR_ACCESS_DENIED, static_cast<DWORD>(-1));
        ++thread->suspend_count;
        // Only the step from 0 to 1 makes a request; deeper suspensions just count. A thread that
        // has not started is held by its count alone.
        if (thread->started && previous == 0) {
            k::set_stop_request(*thread, true);
            must_interrupt = thread.get() != &self;
        }
    }
    // Suspending oneself took effect as the lock's scope ended: this returns once resumed.
    if (must_interrupt) k::interrupt(*thread);
    return previous;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exit_code) {
    auto thread = k::thread_of(handle);
    if (!thread) return platform::fail(ERROR_INVALID_HANDLE);
    if (!exit_code) return platform::fail(ERROR_INVALID_PARAMETER);
    k::WaitLock lock;
    *exit_code = thread->exit_code();
    return TRUE;
}

// Decides everything under the wait lock, then interrupts and waits without it, because the target
// may need that lock to reach a safe point.
BOOL TerminateThread(HANDLE handle, DWORD exit_code) {
    auto thread = k::thread_of(handle);
    if (!thread) return platform::fail(ERROR_INVALID_HANDLE);
    k::Thread& self = k::current_thread();
    // One scope over the whole call: a thread terminating itself must get to the end of it.
    k::LayerScope scope;
    bool run_hooks;
    bool must_interrupt;
    bool must_await;
    {
        k::WaitLock lock;
        // The first termination wins: a later call succeeds but leaves the exit code as it is.
        if (thread->ended() || thread->terminated.load()) return TRUE;
        // A suspended thread that already stopped runs no program code: no need to interrupt.
        const bool held = thread->stop_requested() && thread->interrupt_seen.load();
        // Set before the request wakes the target. A suspended thread held in the signal handler
        // re-checks this flag on waking, and would go back to sleep if it were still false.
        thread->terminated.store(true);
        k::set_stop_request(*thread, true);
        // Once the target has begun its own end, its hooks are already running or done and must
        // not run twice.
        run_hooks = !thread->ending;
        must_interrupt = thread->started && thread.get() != &self && !held;
        must_await = thread->started && thread.get() != &self && run_hooks;
    }
    if (must_interrupt) k::interrupt(*thread);
    // Its exit hooks free the queue and windows that a thread still on its way to freezing
    // (out of a wait or a spin, to the end of its LayerScope) may read.
    if (must_await) k::await_frozen(*thread);
    {
        k::WaitLock lock;
        // Releases the waiters before the hooks run. If the thread is already marked ended, this
        // changes nothing and the earlier code stays.
        thread->mark_ended(exit_code);
    }
    if (run_hooks) k::run_thread_exit_hooks(thread->id());
    // A thread that terminates itself stops here, after its own hooks, and never returns to the
    // caller.
    if (thread.get() == &self) k::freeze_calling_thread();
    return TRUE;
}

BOOL SetThreadPriority(HANDLE handle, int priority) {
    auto thread = k::thread_of(handle);
    if (!thread) return platform::fail(ERROR_INVALID_HANDLE);
    if (!k::level_of(priority)) return platform::fail(ERROR_INVALID_PARAMETER);
    k::WaitLock lock;
    // Kept whatever the system makes of the nice value, so GetThreadPriority reports the level
    // that was asked for.
    thread->priority = priority;
    k::apply_priority(*thread, priority);
    return TRUE;
}

int GetThreadPriority(HANDLE handle) {
    auto thread = k::thread_of(handle);
    if (!thread) return platform::fail<int>(ERROR_INVALID_HANDLE, THREAD_PRIORITY_ERROR_RETURN);
    k::WaitLock lock;
    return thread->priority;
}

// In a thread the layer started, jumps back into run, and thread_main then ends the thread. In
// others, end_current_thread marks the object ended first, so release_share does not end it a
// second time when pthread_exit runs it.
void ExitThread(DWORD exit_code) {
    if (k::exit_point) {
        k::exit_thread_code = exit_code;
        std::longjmp(*k::exit_point, 1);
    }
    k::end_current_thread(exit_code);
    pthread_exit(nullptr);
}

DWORD GetCurrentThreadId() { return k::current_thread().id(); }
HANDLE GetCurrentThread() { return k::current_thread_handle; }
