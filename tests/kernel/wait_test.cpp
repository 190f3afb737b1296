/*
 * Checks events and the two wait calls: manual and auto reset, named events, timeouts, waiting for
 * one or for all of several handles, bad arguments, and waits on threads and pseudo-handles. Most
 * tests set up signalled and unsignalled objects, wait, and then probe each object to see what the
 * wait consumed. Such a probe is itself a wait with a timeout of zero, so it can change the
 * object, and the order of the checks matters.
 */
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "kernel_support.h"

using namespace kernel_test;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

// A successful call is a real wait: it resets an auto-reset event and would take ownership of a
// mutex. Asking twice can give two answers.
bool is_set(HANDLE h) { return ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0; }

// Starts `n` threads that each wait once for `h` and count their release.
std::vector<std::thread> waiters(int n, HANDLE h, std::atomic<int>& released) {
    std::vector<std::thread> threads;
    // Each thread gives up after 2000 ms, so those that are not released still end and can be
    // joined. The counter is held by reference and must outlive the threads.
    for (int i = 0; i < n; ++i)
        threads.emplace_back([h, &released] {
            if (::WaitForSingleObject(h, 2000) == WAIT_OBJECT_0) ++released;
        });
    return threads;
}

} // namespace

TEST(Events, ManualResetReleasesEveryWaiterAndStaysSet) {
    Handle e = event(true);
    std::atomic<int> released{0};
    auto threads = waiters(4, e.get(), released);
    // Time for the threads to block, so that the event releases real waiters and not only threads
    // that arrive later.
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_TRUE(::SetEvent(e.get()));
    for (auto& t : threads) t.join();
    EXPECT_EQ(released, 4);
    EXPECT_TRUE(is_set(e.get()));
    EXPECT_TRUE(::ResetEvent(e.get()));
    EXPECT_FALSE(is_set(e.get()));
}

TEST(Events, AutoResetReleasesExactlyOneWaiter) {
    Handle e = event(false);
    std::atomic<int> released{0};
    auto threads = waiters(4, e.get(), released);
    std::this_thread::sleep_for(milliseconds(50));
    ::SetEvent(e.get());
    for (auto& t : threads) t.join();
    // One waiter consumed the signal, and the other three timed out, which is why joining them
    // takes about two seconds.
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(is_set(e.get()));
}

TEST(Events, AutoResetStaysSetUntilOneWaitConsumesIt) {
    Handle e = event(false, true);
    ::SetEvent(e.get());  // already set: changes nothing
    // This probe consumes the signal, so the same question on the next line gets the opposite
    // answer. Setting the event twice did not store two signals.
    EXPECT_TRUE(is_set(e.get()));
    EXPECT_FALSE(is_set(e.get()));
    ::ResetEvent(e.get());  // unset: changes nothing
    EXPECT_FALSE(is_set(e.get()));
}

TEST(Events, BadHandlesFail) {
    Handle m = mutex();
    // Null, an open handle of another type, and a pseudo-handle: none of them names an event.
    for (HANDLE bad : {HANDLE{nullptr}, m.get(), ::GetCurrentProcess()}) {
        EXPECT_FALSE(::SetEvent(bad));
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
        EXPECT_FALSE(::ResetEvent(bad));
    }
}

TEST(Events, NamedCreationOpensTheSameEvent) {
    Handle a(::CreateEventA(nullptr, TRUE, FALSE, "tandro-test-event"));
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_SUCCESS});
    Handle b(::CreateEventA(nullptr, TRUE, FALSE, "tandro-test-event"));
    // Both calls return a usable handle, and only the last error tells that the second one opened
    // an event that already existed.
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
    ::SetEvent(a.get());
    EXPECT_TRUE(is_set(b.get()));
    // Events and mutexes share one set of names, so a name held by an event cannot be used for a
    // mutex.
    EXPECT_EQ(::CreateMutexA(nullptr, FALSE, "tandro-test-event"), nullptr);
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

TEST(Waits, TimeoutEndsTheWaitAfterAboutItsLength) {
    Handle e = event(true);
    const auto start = steady_clock::now();
    EXPECT_EQ(::WaitForSingleObject(e.get(), 60), WAIT_TIMEOUT);
    const auto took = steady_clock::now() - start;
    // Allows 5 ms less than the requested 60 for differences between clocks. The upper limit is
    // loose so that a busy machine does not fail the test.
    EXPECT_GE(took, milliseconds(55));
    EXPECT_LT(took, milliseconds(long_wait_ms));
}

TEST(Waits, AnyReturnsTheLowestSignalledIndexAndAcquiresOnlyIt) {
    Handle a = event(false), b = event(false, true), c = event(false, true);
    HANDLE all[] = {a.get(), b.get(), c.get()};
    // Index 0 is unset while 1 and 2 are set, so the result is 1. Only that event is reset, and
    // the one at index 2 keeps its signal.
    EXPECT_EQ(::WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_FALSE(is_set(b.get()));
    EXPECT_TRUE(is_set(c.get()));
}

TEST(Waits, AllTakesNothingWhileOnlySomeAreSignalled) {
    Handle a = event(false, true), b = event(false);
    Handle m = mutex();
    HANDLE all[] = {a.get(), m.get(), b.get()};
    // The event at index 0 and the mutex are ready but the last event is not, so the wait has to
    // time out without taking the first two.
    EXPECT_EQ(::WaitForMultipleObjects(3, all, TRUE, 30), WAIT_TIMEOUT);
    EXPECT_TRUE(is_set(a.get()));
    // The mutex was not taken either: another thread can own it.
    bool other_got_mutex = false;
    // Asked from another thread, because this one would get the mutex through recursion even if
    // the wait had taken it.
    std::thread([&] {
        other_got_mutex = ::WaitForSingleObject(m.get(), 0) == WAIT_OBJECT_0;
        ::ReleaseMutex(m.get());
    }).join();
    EXPECT_TRUE(other_got_mutex);
}

// The wait-all keeps waiting while only `a` is set, then takes both auto-reset events.
TEST(Waits, AllAcquiresEverythingAtOnce) {
    Handle a = event(false), b = event(false);
    std::atomic<bool> done{false};
    DWORD result = WAIT_FAILED;
    std::thread all([&] {
        HANDLE both[] = {a.get(), b.get()};
        result = ::WaitForMultipleObjects(2, both, TRUE, long_wait_ms);
        done = true;
    });
    std::this_thread::sleep_for(milliseconds(20));
    ::SetEvent(a.get());
    std::this_thread::sleep_for(milliseconds(20));
    // With only the first event set the wait must go on. Both events are found reset at the end,
    // so the wait consumed the two signals.
    EXPECT_FALSE(done);
    ::SetEvent(b.get());
    all.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_FALSE(is_set(a.get()));
    EXPECT_FALSE(is_set(b.get()));
}

TEST(Waits, RejectsBadArguments) {
    Handle e = event(true, true);
    HANDLE closed = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ::CloseHandle(closed);
    // The event is already set, so a bad call that was wrongly accepted could succeed at once
    // instead of failing.
    HANDLE twice[] = {e.get(), e.get()};
    HANDLE with_null[] = {e.get(), nullptr};
    HANDLE with_closed[] = {e.get(), closed};
    // 65 entries, one more than the limit of 64.
    std::vector<HANDLE> too_many(MAXIMUM_WAIT_OBJECTS + 1, e.get());
    const struct {
        const char* name;
        DWORD count;
        const HANDLE* handles;
        DWORD error;
    } cases[] = {
        {"no handles", 0, twice, ERROR_INVALID_PARAMETER},
        {"more than 64", MAXIMUM_WAIT_OBJECTS + 1, too_many.data(), ERROR_INVALID_PARAMETER},
        {"the same handle twice", 2, twice, ERROR_INVALID_PARAMETER},
        {"a NULL handle", 2, with_null, ERROR_INVALID_HANDLE},
        {"a closed handle", 2, with_closed, ERROR_INVALID_HANDLE},
    };
    // Each case runs in both modes, since the arguments must be refused whether one handle or all
    // of them are waited for.
    for (const auto& c : cases)
        for (BOOL all : {FALSE, TRUE}) {
            ::SetLastError(0);
            EXPECT_EQ(::WaitForMultipleObjects(c.count, c.handles, all, 0), WAIT_FAILED) << c.name;
            EXPECT_EQ(::GetLastError(), c.error) << c.name;
        }
    EXPECT_EQ(::WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

TEST(Waits, SixtyFourHandlesAreAccepted) {
    std::vector<Handle> events;
    std::vector<HANDLE> raw;
    for (int i = 0; i < MAXIMUM_WAIT_OBJECTS; ++i) {
        // Only the last event is set, so the expected result is index 63, which also shows that
        // the whole array is examined.
        events.push_back(event(true, i == MAXIMUM_WAIT_OBJECTS - 1));
        raw.push_back(events.back().get());
    }
    EXPECT_EQ(::WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, raw.data(), FALSE, 0),
              WAIT_OBJECT_0 + MAXIMUM_WAIT_OBJECTS - 1);
}

TEST(Waits, PseudoHandlesTimeOut) {
    // The process and the calling thread are both still running, so neither is signalled, whether
    // the wait only polls or really blocks.
    EXPECT_EQ(::WaitForSingleObject(::GetCurrentProcess(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(::WaitForSingleObject(::GetCurrentProcess(), 20), WAIT_TIMEOUT);
    EXPECT_EQ(::WaitForSingleObject(::GetCurrentThread(), 20), WAIT_TIMEOUT);
}

TEST(Waits, OnAThreadEndWithItsExitCode) {
    Handle t = thread([] { return DWORD{7}; });
    EXPECT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(::WaitForSingleObject(t.get(), 0), WAIT_OBJECT_0);  // stays signalled
    // The two waits leave the handle open, so the exit code can still be read from it.
    EXPECT_EQ(exit_code_of(t.get()), 7u);
}
