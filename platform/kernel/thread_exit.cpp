/*
 * Keeps one process-wide list of exit hooks and calls them in turn for a given thread id.
 */
#include "kernel/thread_exit.h"

#include <mutex>
#include <vector>

namespace platform::kernel {

namespace {

struct Hooks {
    std::mutex mutex;
    std::vector<ThreadExitHook> list;
};

Hooks& hooks() {
    static Hooks* instance = new Hooks;
    return *instance;
}

} // namespace

void on_thread_exit(ThreadExitHook hook) {
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    h.list.push_back(std::move(hook));
}

void run_thread_exit_hooks(DWORD thread_id) {
    Hooks& h = hooks();
    std::vector<ThreadExitHook> list;
    {
        std::lock_guard lock(h.mutex);
        // Running a copy lets a hook call on_thread_exit without deadlock; the addition counts
        // from the next run.
        list = h.list;
    }
    for (const ThreadExitHook& hook : list) hook(thread_id);
}

} // namespace platform::kernel
