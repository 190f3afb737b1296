/*
 * Keeps one process-wide map from thread id to message queue and takes a queue down when its
 * thread ends. The owning thread reaches its queue through a thread-local pointer, other threads
 * by looking it up under the registry lock. At thread end the closing hooks run while the queue is
 * still registered and open; then it leaves the map and is closed, and the end hooks follow.
 */
#include "user/queue/thread_queues.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include <platform/win32/kernel.h>

#include "kernel/thread_exit.h"
#include "user/layer_lock.h"

namespace platform::user {

namespace {

struct Registry {
    std::shared_mutex mutex;
    std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> queues;
    std::vector<QueueEndHook> closing_hooks;
    std::vector<QueueEndHook> end_hooks;
};

void thread_ended(DWORD thread_id);

// Lives until the process ends: exit-time code and threads still running then use it.
Registry& registry() {
    static Registry* instance = [] {
        auto* r = new Registry;
        kernel::on_thread_exit(&thread_ended);
        return r;
    }();
    return *instance;
}

// Returns a copy so that the hooks run without the registry lock, which a hook needs if it looks
// up a queue. A thread without a queue gets no hooks.
std::vector<QueueEndHook> closing_hooks_if_queued(Registry& r, DWORD thread_id) {
    LayerSharedLock<std::shared_mutex> lock(r.mutex);
    if (!r.queues.contains(thread_id)) return {};
    return r.closing_hooks;
}

void thread_ended(DWORD thread_id) {
    Registry& r = registry();
    for (QueueEndHook hook : closing_hooks_if_queued(r, thread_id)) hook(thread_id);
    std::shared_ptr<MessageQueue> queue;
    std::vector<QueueEndHook> hooks;
    {
        LayerLock lock(r.mutex);
        const auto it = r.queues.find(thread_id);
        // Also ends the work for a thread that never had a queue, so its end hooks do not run.
        if (it == r.queues.end()) return;
        queue = std::move(it->second);
        r.queues.erase(it);
        hooks = r.end_hooks;
    }
    queue->close();
    for (QueueEndHook hook : hooks) hook(thread_id);
}

} // namespace

thread_local MessageQueue* detail::current_queue = nullptr;

MessageQueue& detail::create_current_queue() {
    const DWORD id = GetCurrentThreadId();
    auto queue = std::make_shared<MessageQueue>(id);
    Registry& r = registry();
    {
        LayerLock lock(r.mutex);
        r.queues[id] = queue;
    }
    current_queue = queue.get();
    return *current_queue;
}

std::shared_ptr<MessageQueue> queue_of_thread(DWORD thread_id) {
    Registry& r = registry();
    LayerSharedLock<std::shared_mutex> lock(r.mutex);
    const auto it = r.queues.find(thread_id);
    // The returned reference keeps the queue alive after the lock is released, even if its thread
    // ends meanwhile.
    return it == r.queues.end() ? nullptr : it->second;
}

void on_queue_end(QueueEndHook hook) {
    Registry& r = registry();
    LayerLock lock(r.mutex);
    r.end_hooks.push_back(hook);
}

void on_queue_closing(QueueEndHook hook) {
    Registry& r = registry();
    LayerLock lock(r.mutex);
    r.closing_hooks.push_back(hook);
}

} // namespace platform::user
