// A table of handles. A handle is a table tag, an index and a generation packed into a
// pointer-sized value, never a raw pointer, so a closed, stale or made-up handle is detected
// instead of dereferenced.
//
// Lookups take no lock and write nothing shared (they run in a ReadSection), so threads that
// use the same handles do not pass a lock's cache line back and forth; insertions and removals
// take the table's mutex, and a removal waits for the lookups in flight before it lets go of
// the object.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "kernel/layer_scope.h"
#include "kernel/read_sections.h"

namespace platform::kernel {

// Base of everything a handle can name. Objects are reference counted: each open handle and
// each internal user holds a share.
class Object {
public:
    virtual ~Object() = default;
};

class HandleTable {
public:
    // The tag (1 to 15) keeps the tables apart: a window handle is not a valid GDI handle.
    explicit HandleTable(unsigned tag);

    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Returns the new handle, or null when the table is full.
    void* insert(std::shared_ptr<Object> object);

    std::shared_ptr<Object> find(const void* handle) const;

    template <class T>
    std::shared_ptr<T> get(const void* handle) const {
        return std::dynamic_pointer_cast<T>(find(handle));
    }

    // Calls `use(T&)` on the object the handle names without taking a share of it: for short
    // calls on hot paths (they must not block or remove handles). False for an invalid handle
    // or another type.
    template <class T, class Use>
    bool with(const void* handle, Use use) const {
        ReadSection section;
        T* object = cast<T>(live_object(slot_of(handle), handle));
        if (!object) return false;
        use(*object);
        return true;
    }

    // Removes the handle and returns the object it named, or null for an invalid handle.
    std::shared_ptr<Object> remove(const void* handle);

    // Removes the handle only if it names an object of type T.
    template <class T>
    std::shared_ptr<T> remove_if_is(const void* handle) {
        LayerScope scope;
        std::lock_guard lock(mutex_);
        Slot* slot = slot_of(handle);
        if (!slot || !dynamic_cast<T*>(slot->live.load(std::memory_order_relaxed))) return nullptr;
        return std::static_pointer_cast<T>(release(*slot, handle));
    }

    std::size_t size() const;

private:
    // A final class is told by its type alone, which costs less than a dynamic_cast.
    template <class T>
    static T* cast(Object* object) {
        if constexpr (std::is_final_v<T>)
            return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
        else
            return dynamic_cast<T*>(object);
    }

    struct Slot {
        // Written under the mutex while `live` is null, read by lookups while it is not.
        std::shared_ptr<Object> object;
        std::atomic<Object*> live{nullptr};
        std::atomic<std::uint32_t> generation{1};
    };

    // Slots live in chunks that never move: chunk c holds first_chunk << c slots.
    static constexpr unsigned first_chunk_bits = 6;
    static constexpr unsigned chunk_count = 23;

    // The chunk that holds slot `index`.
    static unsigned chunk_of(std::uint32_t index);
    Slot* slot_at(std::uint32_t index) const;
    // The slot a handle names while it is open; null otherwise.
    Slot* slot_of(const void* handle) const;
    // The object of an open handle in its slot, read inside a ReadSection; null if closed.
    static Object* live_object(const Slot* slot, const void* handle);
    std::shared_ptr<Object> release(Slot& slot, const void* handle);

    const unsigned tag_;
    mutable std::mutex mutex_;
    std::array<std::atomic<Slot*>, chunk_count> chunks_{};
    // Guarded by mutex_.
    std::uint32_t used_ = 0;
    std::vector<std::uint32_t> free_;
    std::size_t live_count_ = 0;
};

} // namespace platform::kernel
