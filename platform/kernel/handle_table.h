// A table of handles. A handle is a table tag, an index and a generation packed into a
// pointer-sized value, never a raw pointer, so a closed, stale or made-up handle is detected
// instead of dereferenced.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "kernel/layer_scope.h"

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

    // Removes the handle and returns the object it named, or null for an invalid handle.
    std::shared_ptr<Object> remove(const void* handle);

    // Removes the handle only if it names an object of type T.
    template <class T>
    std::shared_ptr<T> remove_if_is(const void* handle) {
        LayerScope scope;
        std::unique_lock lock(mutex_);
        Slot* slot = slot_of(handle);
        if (!slot || !dynamic_cast<T*>(slot->object.get())) return nullptr;
        return std::static_pointer_cast<T>(release(*slot, handle));
    }

    std::size_t size() const;

private:
    struct Slot {
        std::shared_ptr<Object> object;
        std::uint32_t generation = 1;
    };

    Slot* slot_of(const void* handle);
    const Slot* slot_of(const void* handle) const;
    std::shared_ptr<Object> release(Slot& slot, const void* handle);

    const unsigned tag_;
    mutable std::shared_mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

} // namespace platform::kernel
