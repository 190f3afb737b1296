/*
 * Finds the wrapper object for a DC or GDI object handle. A lookup tries the process-wide
 * permanent maps under one mutex, then the calling thread's own set of temporaries, which is
 * created on first use. A table keyed by thread id owns these sets, and a thread-local pointer
 * caches each thread's own. Wrappers delete the handle they hold when destroyed, so a temporary's
 * handle fields are cleared before it goes.
 */
#include "afx/gdi_handle_maps.h"

#include <mutex>
#include <unordered_map>

#include <platform/afx/CDC.h>
#include <platform/afx/CGdiObject.h>

#include "kernel/thread_exit.h"

namespace platform::afx {

namespace {

// The pointers are not owned: a wrapper adds itself on Attach and must take itself out before it
// dies. The one mutex guards both maps.
struct Permanent {
    std::mutex mutex;
    std::unordered_map<HDC, CDC*> dcs;
    std::unordered_map<HGDIOBJ, CGdiObject*> objects;
};

Permanent& permanent() {
    // Never freed, so wrappers destroyed during program exit can still take themselves out.
    static auto* maps = new Permanent;
    return *maps;
}

struct Temporary {
    std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;

    // A temporary wrapper never deletes what it stands for.
    void free_dcs() {
        for (auto& [hdc, dc] : dcs) dc->m_hDC = dc->m_hAttribDC = nullptr;
        dcs.clear();
    }
    void free_objects() {
        // With a null handle the destructor's DeleteObject returns at once and the GDI object
        // lives on.
        for (auto& [handle, object] : objects) object->m_hObject = nullptr;
        objects.clear();
    }
};

// Points into the table below, which owns the set; null until the thread first needs a temporary.
thread_local Temporary* current = nullptr;

// Each thread's temporaries, kept by thread id so that the kernel's exit hook can free them
// wherever it runs (on the ending thread, or on the one that terminated it).
struct Threads {
    std::mutex mutex;
    std::unordered_map<DWORD, std::unique_ptr<Temporary>> temporaries;
};

Threads& threads() {
    static Threads* instance = [] {
        auto* t = new Threads;
        // Registered once, by the initializer of the static.
        kernel::on_thread_exit([t](DWORD thread_id) {
            std::unique_ptr<Temporary> ended;
            {
                std::lock_guard lock(t->mutex);
                const auto it = t->temporaries.find(thread_id);
                if (it == t->temporaries.end()) return;
                // The set is moved out under the lock and its wrappers are destroyed after the
                // lock is released.
                ended = std::move(it->second);
                t->temporaries.erase(it);
            }
            // The pointer is thread-local, so on any other thread this would clear that thread's
            // own cache.
            if (::GetCurrentThreadId() == thread_id) current = nullptr;
            ended->free_dcs();
            ended->free_objects();
        });
        return t;
    }();
    return *instance;
}

Temporary& temporaries() {
    if (current) return *current;
    Threads& t = threads();
    std::lock_guard lock(t.mutex);
    // A reference into the map is enough here, and the cached pointer stays valid through a rehash
    // because the set itself is on the heap.
    auto& slot = t.temporaries[::GetCurrentThreadId()];
    if (!slot) slot = std::make_unique<Temporary>();
    current = slot.get();
    return *current;
}

} // namespace

namespace {

template <class Map>
void add_to(Map& map, typename Map::key_type handle, typename Map::mapped_type wrapper) {
    std::lock_guard lock(permanent().mutex);
    // A later wrapper for the same handle replaces the earlier one, whose removal then does
    // nothing.
    map[handle] = wrapper;
}

// Only the wrapper that registered a handle may take it out again.
template <class Map>
void remove_from(Map& map, typename Map::key_type handle, const void* wrapper) {
    std::lock_guard lock(permanent().mutex);
    const auto it = map.find(handle);
    if (it != map.end() && it->second == wrapper) map.erase(it);
}

} // namespace

void add_permanent(HDC hdc, CDC* dc) { add_to(permanent().dcs, hdc, dc); }
void remove_permanent(HDC hdc, const CDC* dc) { remove_from(permanent().dcs, hdc, dc); }
void add_permanent(HGDIOBJ handle, CGdiObject* object) {
    add_to(permanent().objects, handle, object);
}
void remove_permanent(HGDIOBJ handle, const CGdiObject* object) {
    remove_from(permanent().objects, handle, object);
}

CDC* find_or_make(HDC hdc, std::unique_ptr<CDC> (*make)()) {
    if (!hdc) return nullptr;
    {
        std::lock_guard lock(permanent().mutex);
        const auto it = permanent().dcs.find(hdc);
        if (it != permanent().dcs.end()) return it->second;
    }
    // No lock is needed from here on, since only the calling thread adds to its set.
    auto& slot = temporaries().dcs[hdc];
    if (!slot) {
        slot = make();
        // The fields are written directly; Attach would register the wrapper as the permanent
        // owner.
        slot->m_hDC = slot->m_hAttribDC = hdc;
    }
    return slot.get();
}

CGdiObject* find_or_make(HGDIOBJ handle, bool (*fits)(const CGdiObject&),
                         std::unique_ptr<CGdiObject> (*make)()) {
    if (!handle) return nullptr;
    {
        std::lock_guard lock(permanent().mutex);
        const auto it = permanent().objects.find(handle);
        // A permanent wrapper of another class is passed over, and the caller gets a temporary of
        // the class it asked for.
        if (it != permanent().objects.end() && fits(*it->second)) return it->second;
    }
    auto& slot = temporaries().objects[handle];
    if (!slot || !fits(*slot)) {
        // The old wrapper is about to be destroyed and must not delete the object. Pointers to it
        // handed out earlier end here.
        if (slot) slot->m_hObject = nullptr;
        slot = make();
        slot->m_hObject = handle;
    }
    return slot.get();
}

// Every temporary DC pointer this thread has obtained is invalid after this call.
void free_temporary_dcs() { temporaries().free_dcs(); }
void free_temporary_objects() { temporaries().free_objects(); }

} // namespace platform::afx
