/*
 * Maps menu handles to CMenu objects in two layers. A lookup asks the shared map of owning objects
 * first, then the calling thread's temporaries, adding one if needed. The temporaries sit in a
 * table by thread id, with a thread-local shortcut to the thread's own set. They go when the
 * thread asks or when its exit hook runs, and their handles are cleared beforehand because CMenu's
 * destructor destroys the menu it holds.
 */
#include "afx/menu_handle_map.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include <platform/afx/CMenu.h>
#include <platform/win32/kernel.h>

#include "kernel/thread_exit.h"
#include "user/layer_lock.h"

namespace platform::afx {

namespace {

using Lock = user::LayerLock<std::mutex>;

// Holds plain pointers; the CMenu objects belong to whoever created them.
struct Permanent {
    std::mutex mutex;
    std::unordered_map<HMENU, CMenu*> menus;
};

Permanent& permanent() {
    // Left allocated for good, so a CMenu destroyed at program exit can still unregister.
    static auto* maps = new Permanent;
    return *maps;
}

using Temporaries = std::unordered_map<HMENU, std::unique_ptr<CMenu>>;

// A temporary object never destroys the menu it stands for.
void release(Temporaries& temporaries) {
    for (auto& [handle, menu] : temporaries) menu->m_hMenu = nullptr;
    temporaries.clear();
}

// Each thread's temporaries, by thread id, so the exit hook can free them wherever it runs.
struct Threads {
    std::mutex mutex;
    std::unordered_map<DWORD, std::unique_ptr<Temporaries>> by_thread;
};

// A shortcut to the set owned by the table; it must be reset when that set is freed on its own
// thread.
thread_local Temporaries* current = nullptr;

Threads& threads() {
    static Threads* instance = [] {
        auto* t = new Threads;
        kernel::on_thread_exit([t](DWORD thread_id) {
            std::unique_ptr<Temporaries> ended;
            {
                Lock lock(t->mutex);
                const auto it = t->by_thread.find(thread_id);
                // A thread that never made a temporary has no entry.
                if (it == t->by_thread.end()) return;
                // Moving the set out keeps the lock short: the menus are released after it is
                // dropped.
                ended = std::move(it->second);
                t->by_thread.erase(it);
            }
            if (::GetCurrentThreadId() == thread_id) current = nullptr;
            release(*ended);
        });
        return t;
    }();
    return *instance;
}

Temporaries& temporaries() {
    // After a thread's first call this path needs no lock.
    if (current) return *current;
    Threads& t = threads();
    Lock lock(t.mutex);
    auto& slot = t.by_thread[::GetCurrentThreadId()];
    if (!slot) slot = std::make_unique<Temporaries>();
    current = slot.get();
    return *current;
}

} // namespace

void add_permanent(HMENU handle, CMenu* menu) {
    Lock lock(permanent().mutex);
    // Registering a handle again points it at the newer object.
    permanent().menus[handle] = menu;
}

void remove_permanent(HMENU handle, const CMenu* menu) {
    Lock lock(permanent().mutex);
    const auto it = permanent().menus.find(handle);
    if (it != permanent().menus.end() && it->second == menu) permanent().menus.erase(it);
}

// Null gives null. The permanent map's lock is released before the thread's own set is touched, so
// the two locks are never held together here.
CMenu* menu_object(HMENU handle) {
    if (!handle) return nullptr;
    {
        Lock lock(permanent().mutex);
        const auto it = permanent().menus.find(handle);
        if (it != permanent().menus.end()) return it->second;
    }
    auto& slot = temporaries()[handle];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        // Set directly, not through Attach, which would record the temporary as the owner.
        slot->m_hMenu = handle;
    }
    return slot.get();
}

void free_temporary_menus() { release(temporaries()); }

} // namespace platform::afx
