// Other layers' waitables take part in the kernel's waits (the message queue's input signal).
#include <atomic>
#include <thread>

#include "kernel/waitable.h"
#include "kernel_support.h"

using namespace kernel_test;
namespace k = platform::kernel;

namespace {

// A signal whose state is changed under its own lock and then announced with notify().
class Flag final : public k::Waitable {
public:
    void raise() {
        {
            std::lock_guard lock(mutex_);
            raised_ = true;
        }
        notify();
    }

private:
    bool is_signalled(const k::Thread&) const override {
        std::lock_guard lock(mutex_);
        return raised_;
    }
    k::Acquired on_acquired(k::Thread&) override {
        std::lock_guard lock(mutex_);
        raised_ = false;
        return k::Acquired::normal;
    }

    mutable std::mutex mutex_;
    bool raised_ = false;
};

} // namespace

TEST(ForeignWaitables, TakePartAsTheIndexAfterTheHandles) {
    Flag flag;
    Handle e = event(true);
    HANDLE handles[] = {e.get()};
    EXPECT_EQ(k::wait_for_handles(handles, false, k::Deadline::after(0), &flag), WAIT_TIMEOUT);
    std::thread raiser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        flag.raise();
    });
    EXPECT_EQ(k::wait_for_handles(handles, false, k::Deadline::after(long_wait_ms), &flag),
              WAIT_OBJECT_0 + 1);
    raiser.join();
    // Consumed by the wait; an object signalled together with it ranks first.
    flag.raise();
    ::SetEvent(e.get());
    EXPECT_EQ(k::wait_for_handles(handles, false, k::Deadline::after(0), &flag), WAIT_OBJECT_0);
}

TEST(ForeignWaitables, AloneTheyNeedNoHandle) {
    Flag flag;
    flag.raise();
    EXPECT_EQ(k::wait_for_handles({}, false, k::Deadline::after(0), &flag), WAIT_OBJECT_0);
    EXPECT_EQ(k::wait_for_handles({}, false, k::Deadline::after(0), nullptr), WAIT_FAILED);
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(ForeignWaitables, HandleLookUpKnowsThePseudoHandles) {
    EXPECT_NE(k::waitable_of(::GetCurrentProcess()), nullptr);
    EXPECT_NE(k::waitable_of(::GetCurrentThread()), nullptr);
    EXPECT_EQ(k::waitable_of(nullptr), nullptr);
}
