// TerminateThread freezes the thread for good: it never runs program code again, wherever it
// was when terminated.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "kernel_support.h"

using namespace kernel_test;
using std::chrono::milliseconds;

namespace {

// True if `counter` stays put for a while.
bool stays_put(const std::atomic<int>& counter) {
    // The workers pause for 0.05 to 5 ms per pass, so even the slowest would count about 12 times
    // in the 60 ms and be noticed.
    const int before = counter;
    std::this_thread::sleep_for(milliseconds(60));
    return counter == before;
}

void wait_until_at_least(const std::atomic<int>& counter, int value) {
    while (counter < value) std::this_thread::yield();
}

// One case of the parameterised test. The step is a plain function pointer, so the lambdas given
// for it cannot capture anything.
struct Place {
    const char* name;
    // What the worker does in its loop, besides counting.
    void (*step)();
};

class TerminateWhere : public ::testing::TestWithParam<Place> {};

} // namespace

TEST_P(TerminateWhere, ThreadNeverRunsAgainAndEndsWithTheCode) {
    // Static so that the worker's lambda can use them without captures, and so that they outlive a
    // test body whose worker never returns. The cases share them, hence the reset on each run.
    static std::atomic<int> counter;
    counter = 0;
    static void (*step)();
    step = GetParam().step;
    Handle t = thread([] {
        for (;;) {
            ++counter;
            step();
        }
        // Never reached, but it gives the lambda the DWORD result that the thread helper's
        // std::function needs.
        return DWORD{0};
    });
    // Three passes prove that the worker is in its loop and has been through the step at least
    // twice before it is terminated.
    wait_until_at_least(counter, 3);
    EXPECT_TRUE(::TerminateThread(t.get(), 0xDEAD));
    EXPECT_EQ(::WaitForSingleObject(t.get(), 0), WAIT_OBJECT_0);  // signalled at once
    EXPECT_EQ(exit_code_of(t.get()), 0xDEADu);
    EXPECT_TRUE(stays_put(counter));
    // Already ended: TRUE, and the code stays.
    EXPECT_TRUE(::TerminateThread(t.get(), 1));
    EXPECT_EQ(exit_code_of(t.get()), 0xDEADu);
}

// The cases differ in where the thread is likely to be when it is stopped: in a C library sleep,
// in the layer's Sleep, in short layer calls, or in a timed wait. The last argument turns the name
// into the test's suffix, so names must be valid in an identifier.
INSTANTIATE_TEST_SUITE_P(
    Places, TerminateWhere,
    ::testing::Values(Place{"ProgramCode", [] { ::usleep(200); }},
                      Place{"Sleep", [] { ::Sleep(1); }},
                      Place{"LayerCalls", [] { ::GetTickCount(); ::TlsGetValue(0); ::usleep(50); }},
                      Place{"Wait", [] { ::WaitForSingleObject(::GetCurrentProcess(), 5); }}),
    [](const ::testing::TestParamInfo<Place>& place) { return std::string(place.param.name); });

TEST(Terminate, ABlockedWaiterNeverReturnsFromItsWait) {
    Handle never = event(true);
    std::atomic<bool> returned{false};
    Handle t = thread([&] {
        ::WaitForSingleObject(never.get(), INFINITE);
        returned = true;
        return DWORD{0};
    });
    // Gives the worker time to block. The event is set only after the termination, so a waiter
    // that was still alive would wake and set the flag.
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_TRUE(::TerminateThread(t.get(), 4));
    ::SetEvent(never.get());
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_FALSE(returned);
    EXPECT_EQ(exit_code_of(t.get()), 4u);
}

TEST(Terminate, AThreadThatNeverStartedNeverRuns) {
    std::atomic<bool> ran{false};
    Handle t = thread(
        [&] {
            ran = true;
            return DWORD{0};
        },
        CREATE_SUSPENDED);
    EXPECT_TRUE(::TerminateThread(t.get(), 12));
    // Resuming still reports the old suspend count of 1. It is the step that would let the body
    // run if the termination had not held.
    EXPECT_EQ(::ResumeThread(t.get()), 1u);
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_FALSE(ran);
    EXPECT_EQ(exit_code_of(t.get()), 12u);
}

TEST(Terminate, ItsMutexesBecomeAbandoned) {
    Handle m = mutex();
    Handle owns = event(true);
    Handle t = thread([&] {
        ::WaitForSingleObject(m.get(), 0);
        ::SetEvent(owns.get());
        // The running process is never signalled, so the worker stays here holding the mutex until
        // it is terminated.
        return ::WaitForSingleObject(::GetCurrentProcess(), INFINITE);
    });
    // Without this wait the termination could come before the worker owns the mutex, and there
    // would be nothing to abandon.
    ASSERT_EQ(::WaitForSingleObject(owns.get(), long_wait_ms), WAIT_OBJECT_0);
    ::TerminateThread(t.get(), 1);
    EXPECT_EQ(::WaitForSingleObject(m.get(), 0), WAIT_ABANDONED);
    ::ReleaseMutex(m.get());
}

TEST(Terminate, TerminatingItselfStopsAtOnce) {
    std::atomic<bool> after{false};
    Handle t = thread([&] {
        ::TerminateThread(::GetCurrentThread(), 21);
        // Reached only if TerminateThread came back to its caller. The sleep further down leaves
        // time for that to show.
        after = true;
        return DWORD{0};
    });
    ASSERT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(exit_code_of(t.get()), 21u);
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_FALSE(after);
}

TEST(Terminate, AnEndedThreadKeepsItsCode) {
    Handle t = thread([] { return DWORD{8}; });
    ::WaitForSingleObject(t.get(), long_wait_ms);
    // Terminating an ended thread succeeds, but the new code 99 is dropped and the returned 8
    // stays.
    EXPECT_TRUE(::TerminateThread(t.get(), 99));
    EXPECT_EQ(exit_code_of(t.get()), 8u);
}

TEST(Terminate, ASuspendedThreadNeverRunsAgainEvenWhenResumed) {
    static std::atomic<int> counter;
    counter = 0;
    Handle t = thread([] {
        for (;;) {
            ++counter;
            ::usleep(100);
        }
        return DWORD{0};
    });
    wait_until_at_least(counter, 3);
    // The result is the suspend count before the call, so 0 means the thread was running until
    // now.
    ASSERT_EQ(::SuspendThread(t.get()), 0u);
    EXPECT_TRUE(::TerminateThread(t.get(), 6));
    EXPECT_EQ(exit_code_of(t.get()), 6u);
    ::ResumeThread(t.get());
    EXPECT_TRUE(stays_put(counter));
}
