/*
 * Tracks the owning thread and how often it has acquired the mutex, and mirrors ownership in that
 * thread's owned_mutexes. take and drop_owner change both sides together. When a thread ends,
 * mark_ended empties its list first and then calls abandon, which therefore leaves the list alone;
 * the next thread to acquire the mutex is told once.
 */
#include "kernel/mutex.h"

#include <algorithm>

#include "kernel/fail.h"
#include "kernel/handles.h"
#include "kernel/named_objects.h"
#include "kernel/thread.h"

namespace platform::kernel {

Mutex::Mutex(Thread* initial_owner) {
    if (!initial_owner) return;
    WaitLock lock;
    take(*initial_owner);
}

Mutex::~Mutex() {
    if (!owner_) return;
    WaitLock lock;
    // The owner's list holds plain pointers, so a mutex destroyed while owned must leave it.
    drop_owner();
}

bool Mutex::is_signalled(const Thread& waiter) const { return !owner_ || owner_ == &waiter; }

Acquired Mutex::on_acquired(Thread& waiter) {
    if (owner_ == &waiter) {
        ++count_;
        return Acquired::normal;
    }
    take(waiter);
    if (!abandoned_) return Acquired::normal;
    abandoned_ = false;
    return Acquired::abandoned;
}

void Mutex::take(Thread& owner) {
    owner_ = &owner;
    count_ = 1;
    owner.owned_mutexes.push_back(this);
}

void Mutex::drop_owner() {
    std::erase(owner_->owned_mutexes, this);
    owner_ = nullptr;
    count_ = 0;
}

bool Mutex::release(Thread& by) {
    if (owner_ != &by) return false;
    // Two acquisitions need two releases: count_ goes 2, 1, 0, and only 0 wakes waiters.
    if (--count_ == 0) {
        drop_owner();
        wake_waiters();
    }
    return true;
}

void Mutex::abandon() {
    owner_ = nullptr;
    count_ = 0;
    abandoned_ = true;
    wake_waiters();
}

} // namespace platform::kernel

using platform::kernel::Mutex;

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCSTR name) {
    namespace k = platform::kernel;
    return k::create_named<Mutex>(name, [&] {
        return std::make_shared<Mutex>(initial_owner ? &k::current_thread() : nullptr);
    });
}

BOOL ReleaseMutex(HANDLE handle) {
    namespace k = platform::kernel;
    auto mutex = k::handles().get<Mutex>(handle);
    if (!mutex) return platform::fail(ERROR_INVALID_HANDLE);
    k::Thread& self = k::current_thread();
    // Declared after `mutex` and so released before it: dropping a last share can run ~Mutex,
    // which may take this lock itself.
    k::WaitLock lock;
    if (!mutex->release(self)) return platform::fail(ERROR_NOT_OWNER);
    return TRUE;
}
