#include "kernel/waitable.h"

#include <array>

#include "kernel/fail.h"
#include "kernel/handles.h"
#include "kernel/spin.h"
#include "kernel/stop_requests.h"
#include "kernel/thread.h"

namespace platform::kernel {

// One registration of a waiting thread on one object, kept on the waiter's stack.
struct WaitLink {
    Thread* thread = nullptr;
    WaitLink* prev = nullptr;
    WaitLink* next = nullptr;
};

namespace {

std::mutex& wait_mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

} // namespace

WaitLock::WaitLock() : lock_(wait_mutex(), std::defer_lock) { lock_spinning(lock_); }
WaitLock::~WaitLock() = default;

Waitable::~Waitable() = default;

Acquired Waitable::on_acquired(Thread&) { return Acquired::normal; }

void Waitable::notify() {
    WaitLock lock;
    wake_waiters();
}

void Waitable::wake_waiters() {
    for (WaitLink* link = waiters_; link; link = link->next) link->thread->wake();
}

// Links the waiting thread into each object's list for the length of one wait. Built and
// torn down under the wait lock; a wait that is satisfied at once never links anything.
class WaitRegistration {
public:
    explicit WaitRegistration(Thread& thread) : thread_(thread) {}
    ~WaitRegistration() {
        for (std::size_t i = 0; i < linked_; ++i) unlink(*objects_[i], links_[i]);
    }
    WaitRegistration(const WaitRegistration&) = delete;
    WaitRegistration& operator=(const WaitRegistration&) = delete;

    void link_all(std::span<Waitable* const> objects) {
        objects_ = objects;
        for (; linked_ < objects.size(); ++linked_) {
            WaitLink& link = links_[linked_];
            Waitable& object = *objects[linked_];
            link.thread = &thread_;
            link.next = object.waiters_;
            if (link.next) link.next->prev = &link;
            object.waiters_ = &link;
        }
    }
    bool linked() const { return linked_ != 0; }

private:
    static void unlink(Waitable& object, WaitLink& link) {
        if (link.prev)
            link.prev->next = link.next;
        else
            object.waiters_ = link.next;
        if (link.next) link.next->prev = link.prev;
    }

    Thread& thread_;
    std::span<Waitable* const> objects_;
    std::array<WaitLink, MAXIMUM_WAIT_OBJECTS> links_;
    std::size_t linked_ = 0;
};

namespace {

constexpr DWORD not_yet = WAIT_TIMEOUT;

DWORD result(Acquired acquired, std::size_t index) {
    const DWORD base = acquired == Acquired::abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
    return base + static_cast<DWORD>(index);
}

// Checks and, when the wait is satisfied, acquires. Wait lock held.
DWORD try_acquire(std::span<Waitable* const> objects, bool wait_all, Thread& self) {
    if (!wait_all) {
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->is_signalled(self)) return result(objects[i]->on_acquired(self), i);
        return not_yet;
    }
    for (Waitable* object : objects)
        if (!object->is_signalled(self)) return not_yet;
    DWORD outcome = WAIT_OBJECT_0;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->on_acquired(self) == Acquired::abandoned && outcome == WAIT_OBJECT_0)
            outcome = result(Acquired::abandoned, i);
    return outcome;
}

} // namespace

DWORD wait_for(std::span<Waitable* const> objects, bool wait_all, Deadline deadline) {
    if (objects.size() > MAXIMUM_WAIT_OBJECTS) return fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    Thread& self = current_thread();
    honour_stop_requests();
    {
        WaitLock lock;
        WaitRegistration registration(self);
        while (!self.stop_requested()) {
            const DWORD outcome = try_acquire(objects, wait_all, self);
            if (outcome != not_yet) return outcome;
            if (deadline.has_passed()) return WAIT_TIMEOUT;
            if (!registration.linked()) registration.link_all(objects);
            if (!self.sleep_until(lock.lock(), deadline) && !self.stop_requested())
                return try_acquire(objects, wait_all, self);
        }
    }
    // Stopped while waiting: hold here (suspended) or for good (terminated), then carry on
    // waiting with the time that is left.
    honour_stop_requests();
    return wait_for(objects, wait_all, deadline);
}

DWORD wait_for_handles(std::span<const HANDLE> handles, bool wait_all, Deadline deadline,
                       Waitable* extra) {
    const std::size_t count = handles.size() + (extra ? 1 : 0);
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS)
        return fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    std::array<std::shared_ptr<Waitable>, MAXIMUM_WAIT_OBJECTS> owners;
    std::array<Waitable*, MAXIMUM_WAIT_OBJECTS> objects;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        owners[i] = waitable_of(handles[i]);
        if (!owners[i]) return fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
        objects[i] = owners[i].get();
        for (std::size_t j = 0; j < i; ++j)
            if (objects[j] == objects[i]) return fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    }
    if (extra) objects[handles.size()] = extra;
    return wait_for(std::span<Waitable* const>(objects.data(), count), wait_all, deadline);
}

namespace {

// The process pseudo-handle as a waitable: the process is running, so it is never signalled.
class RunningProcess final : public Waitable {
    bool is_signalled(const Thread&) const override { return false; }
};

} // namespace

const std::shared_ptr<Waitable>& process_object() {
    static auto* process = new std::shared_ptr<Waitable>(std::make_shared<RunningProcess>());
    return *process;
}

std::shared_ptr<Waitable> waitable_of(HANDLE handle) {
    if (handle == current_process_handle) return process_object();
    if (handle == current_thread_handle) return current_thread_shared();
    return handles().get<Waitable>(handle);
}

} // namespace platform::kernel
