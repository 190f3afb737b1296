// Events set, taken and closed by several threads at once: the paths that take no lock must
// keep every rule the locked ones keep.
#include <atomic>
#include <thread>
#include <vector>

#include "kernel_support.h"

using namespace kernel_test;

namespace {

// Starts `n` threads that wait for each other and then run `body(i)` together.
template <class Body>
std::vector<std::thread> together(int n, Body body) {
    auto ready = std::make_shared<std::atomic<int>>(0);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([=] {
            ready->fetch_add(1);
            while (ready->load() < n) std::this_thread::yield();
            body(i);
        });
    return threads;
}

void join(std::vector<std::thread>& threads) {
    for (std::thread& t : threads) t.join();
}

} // namespace

// Each set of an unsignalled auto-reset event releases exactly one of the waiters, whether it
// spins (no timeout to speak of), sleeps, or waits for it among other objects.
TEST(ContendedEvents, EverySetOfAnAutoResetEventIsTakenExactlyOnce) {
    constexpr int sets = 3000;
    Handle e = event(false);
    Handle never = event(true);
    Handle done = event(true);
    std::atomic<int> taken{0};
    auto takers = together(4, [&](int i) {
        HANDLE mixed[] = {done.get(), never.get(), e.get()};
        const DWORD timeout = i % 2 ? 0 : 5;
        for (;;) {
            const DWORD r = i < 2 ? ::WaitForMultipleObjects(3, mixed, FALSE, timeout)
                                  : ::WaitForSingleObject(e.get(), timeout);
            if (r == (i < 2 ? WAIT_OBJECT_0 + 2 : WAIT_OBJECT_0))
                taken.fetch_add(1);
            else if (::WaitForSingleObject(done.get(), 0) == WAIT_OBJECT_0)
                return;
        }
    });
    for (int n = 1; n <= sets; ++n) {
        ASSERT_TRUE(::SetEvent(e.get()));
        while (taken.load() < n) std::this_thread::yield();
    }
    ::SetEvent(done.get());
    join(takers);
    EXPECT_EQ(taken.load(), sets);
    EXPECT_EQ(::WaitForSingleObject(e.get(), 0), DWORD{WAIT_TIMEOUT});
}

// A wait for all takes both events or neither, even while another thread takes one of them
// without the wait lock.
TEST(ContendedEvents, WaitAllTakesBothOrNeitherAgainstASingleTaker) {
    Handle a = event(false);
    Handle b = event(false);
    for (int round = 0; round < 1500; ++round) {
        ::SetEvent(a.get());
        ::SetEvent(b.get());
        std::atomic<bool> all_won{false}, single_won{false};
        auto racers = together(2, [&](int i) {
            HANDLE both[] = {a.get(), b.get()};
            if (i == 0)
                all_won = ::WaitForMultipleObjects(2, both, TRUE, 0) == WAIT_OBJECT_0;
            else
                single_won = ::WaitForSingleObject(a.get(), 0) == WAIT_OBJECT_0;
        });
        join(racers);
        ASSERT_NE(all_won.load(), single_won.load()) << "round " << round;
        // B was taken exactly when the wait for all won.
        ASSERT_EQ(::WaitForSingleObject(b.get(), 0) == WAIT_TIMEOUT, all_won.load());
        ::ResetEvent(a.get());
        ::ResetEvent(b.get());
    }
}

// Set in index order by one thread, two events reach a waiter that spins on both (and holds a
// claim on the auto-reset `high`): it sees the lower one, because the higher one was never
// signalled without it. `high` ends as that order leaves it: a set handed to the waiter is
// given back, and a later reset still counts.
TEST(ContendedEvents, WaitAnyNeverSkipsALowerIndexSetFirst) {
    struct Case {
        const char* name;
        bool low_manual;
        bool reset_high_after;
        DWORD high_after;
    };
    const Case cases[] = {
        {"manual low, then high", true, false, WAIT_OBJECT_0},
        {"auto low, then high", false, false, WAIT_OBJECT_0},
        {"manual low, then high, then reset", true, true, WAIT_TIMEOUT},
        {"auto low, then high, then reset", false, true, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        Handle low = event(c.low_manual);
        Handle high = event(false);
        Handle go = event(false);
        for (int round = 0; round < 2000; ++round) {
            DWORD result = WAIT_FAILED;
            auto waiter = together(1, [&](int) {
                HANDLE both[] = {low.get(), high.get()};
                ::SetEvent(go.get());
                result = ::WaitForMultipleObjects(2, both, FALSE, long_wait_ms);
            });
            ASSERT_EQ(::WaitForSingleObject(go.get(), long_wait_ms), DWORD{WAIT_OBJECT_0});
            // Give the waiter a moment to reach its spin now and then.
            if (round % 2) std::this_thread::sleep_for(std::chrono::microseconds(20));
            ::SetEvent(low.get());
            ::SetEvent(high.get());
            if (c.reset_high_after) ::ResetEvent(high.get());
            join(waiter);
            ASSERT_EQ(result, DWORD{WAIT_OBJECT_0}) << c.name << ", round " << round;
            ASSERT_EQ(::WaitForSingleObject(high.get(), 0), c.high_after)
                << c.name << ", round " << round;
            ::ResetEvent(low.get());
        }
    }
}

// Setting through a handle another thread closes meanwhile either works or fails cleanly
// (the object is never used after it is gone).
TEST(ContendedEvents, SetsRaceWithCloseSafely) {
    std::atomic<HANDLE> current{nullptr};
    std::atomic<bool> stop{false};
    auto setters = together(3, [&](int) {
        while (!stop.load()) {
            const HANDLE h = current.load();
            if (h && !::SetEvent(h)) {
                EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
            }
        }
    });
    for (int i = 0; i < 3000; ++i) {
        const HANDLE h = ::CreateEventA(nullptr, i % 2 == 0, FALSE, nullptr);
        current = h;
        std::this_thread::yield();
        current = nullptr;
        ASSERT_TRUE(::CloseHandle(h));
    }
    stop = true;
    join(setters);
}

// A waiter registered and asleep on an event is still woken by a set that finds it there.
TEST(ContendedEvents, SleepingWaiterIsWokenByEverySetter) {
    Handle e = event(false);
    for (int round = 0; round < 20; ++round) {
        std::atomic<DWORD> result{WAIT_FAILED};
        std::thread waiter([&] { result = ::WaitForSingleObject(e.get(), long_wait_ms); });
        // Long past the spin: the waiter is asleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        auto setters = together(2, [&](int) { ::SetEvent(e.get()); });
        join(setters);
        waiter.join();
        EXPECT_EQ(result.load(), DWORD{WAIT_OBJECT_0});
        ::ResetEvent(e.get());
    }
}

// A waiter terminated while it spins for an event never takes a later set with it: the set
// leaves the event signalled for the next wait.
TEST(ContendedEvents, TerminatedSpinnerSwallowsNoSet) {
    for (int round = 0; round < 20; ++round) {
        Handle e = event(false);
        std::atomic<bool> stop{false};
        Handle spinner = thread([&]() -> DWORD {
            for (;;) ::WaitForSingleObject(e.get(), long_wait_ms);
        });
        std::thread setter([&] {
            while (!stop.load()) {
                ::SetEvent(e.get());
                std::this_thread::sleep_for(std::chrono::microseconds(round * 5));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(::TerminateThread(spinner.get(), 7));
        stop = true;
        setter.join();
        ::ResetEvent(e.get());
        ::SetEvent(e.get());
        EXPECT_EQ(::WaitForSingleObject(e.get(), 0), DWORD{WAIT_OBJECT_0}) << "round " << round;
    }
}
