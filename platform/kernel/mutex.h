// A mutex: owned by one thread at a time, recursively, and abandoned when its owner ends.
#pragma once

#include "kernel/waitable.h"

namespace platform::kernel {

class Mutex final : public Waitable {
public:
    // Wait lock not held.
    explicit Mutex(Thread* initial_owner);
    ~Mutex() override;

    bool is_signalled(const Thread& waiter) const override;
    Acquired on_acquired(Thread& waiter) override;

    // Takes one level of ownership off; false if `by` does not own it. Wait lock held.
    bool release(Thread& by);
    // The owner ended without releasing. Wait lock held.
    void abandon();

private:
    void take(Thread& owner);
    void drop_owner();

    Thread* owner_ = nullptr;
    unsigned count_ = 0;
    bool abandoned_ = false;
};

} // namespace platform::kernel
