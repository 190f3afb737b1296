// A lock of the user layer held inside a layer scope, so that TerminateThread never freezes a
// thread while it holds one.
#pragma once

#include <mutex>
#include <shared_mutex>

#include "kernel/layer_scope.h"

namespace platform::user {

template <class Mutex, template <class> class Lock = std::unique_lock>
class LayerLock {
public:
    explicit LayerLock(Mutex& mutex) : lock_(mutex) {}

    void lock() { lock_.lock(); }
    void unlock() { lock_.unlock(); }

private:
    kernel::LayerScope scope_; // entered before the lock is taken, left after it is released
    Lock<Mutex> lock_;
};

// Shared (reader) ownership of a reader-writer lock, inside a layer scope.
template <class Mutex>
using LayerSharedLock = LayerLock<Mutex, std::shared_lock>;

} // namespace platform::user
