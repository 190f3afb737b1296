#include "afx/thread_state.h"

#include <mutex>

#include <platform/afx/CWnd.h>
#include <platform/win32/kernel.h>

#include "kernel/thread_exit.h"

namespace platform::afx {
namespace {

thread_local ThreadState* current_state = nullptr;

// The states of all threads, so that a thread's state can be freed by the kernel's exit hook
// wherever that runs (on the ending thread, or on the one that terminated it).
struct Registry {
    std::mutex mutex;
    std::unordered_map<DWORD, std::unique_ptr<ThreadState>> states;
};

Registry& registry() {
    static Registry* instance = [] {
        auto* r = new Registry;
        kernel::on_thread_exit([r](DWORD thread_id) {
            std::unique_ptr<ThreadState> ended;
            {
                std::lock_guard lock(r->mutex);
                const auto it = r->states.find(thread_id);
                if (it == r->states.end()) return;
                ended = std::move(it->second);
                r->states.erase(it);
            }
            if (::GetCurrentThreadId() == thread_id) current_state = nullptr;
        });
        return r;
    }();
    return *instance;
}

} // namespace

ThreadState::~ThreadState() {
    depth = 0;
    free_temporaries();
}

void ThreadState::free_temporaries() {
    if (depth > 0) return;
    // A wrapper never destroys the window it stands for.
    for (auto& [handle, wnd] : temporary) wnd->m_hWnd = nullptr;
    temporary.clear();
}

ThreadState& thread_state() {
    if (current_state) return *current_state;
    Registry& r = registry();
    const DWORD id = ::GetCurrentThreadId();
    std::lock_guard lock(r.mutex);
    auto& slot = r.states[id];
    if (!slot) slot = std::make_unique<ThreadState>();
    current_state = slot.get();
    return *current_state;
}

} // namespace platform::afx
