/*
 * Checks the life of a thread: creation, suspension and resumption, priorities, stack size and
 * name, exit codes, and the hooks called when it ends. Tests steer their workers with events and
 * atomic flags, and read results after a wait on the thread's handle, which is signalled when the
 * thread ends. Suspend and resume calls return the count from before the call, so the expected
 * numbers trace each step. The last part installs one hook for the whole process and looks up the
 * ids it recorded.
 */
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "kernel/thread_exit.h"
#include "kernel_support.h"

using namespace kernel_test;

TEST(Threads, SuspendedStartRunsOnlyAfterResume) {
    std::atomic<bool> ran{false};
    std::atomic<DWORD> id_inside{0};
    DWORD id = 0;
    Handle t = thread(
        [&] {
            ran = true;
            id_inside = ::GetCurrentThreadId();
            return DWORD{0};
        },
        CREATE_SUSPENDED, &id);
    ASSERT_TRUE(t);
    EXPECT_NE(id, 0u);  // valid at once
    // The wait must time out, since the body cannot have run yet. The 50 ms give a thread that
    // wrongly started time to set the flag.
    EXPECT_EQ(::WaitForSingleObject(t.get(), 50), WAIT_TIMEOUT);
    EXPECT_FALSE(ran);
    EXPECT_EQ(exit_code_of(t.get()), STILL_ACTIVE);
    EXPECT_EQ(::ResumeThread(t.get()), 1u);
    ASSERT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(id_inside, id);
}

TEST(Threads, SuspendCountsNestBeforeTheStart) {
    std::atomic<bool> ran{false};
    Handle t = thread(
        [&] {
            ran = true;
            return DWORD{0};
        },
        CREATE_SUSPENDED);
    // The count goes from 1 to 2 and the call returns 1. The first resume returns 2 and leaves 1,
    // so the thread still does not start. The second returns 1, reaches 0 and starts it.
    EXPECT_EQ(::SuspendThread(t.get()), 1u);
    EXPECT_EQ(::ResumeThread(t.get()), 2u);
    EXPECT_EQ(::WaitForSingleObject(t.get(), 30), WAIT_TIMEOUT);
    EXPECT_FALSE(ran);
    EXPECT_EQ(::ResumeThread(t.get()), 1u);
    EXPECT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(::ResumeThread(t.get()), 0u);  // already 0: no change
}

TEST(Threads, ExitCodeIsStillActiveWhileRunningThenTheResult) {
    Handle release = event(true);
    // The worker is held on the event, so the first exit code is read while it is certainly
    // unfinished.
    Handle t = thread([&] {
        ::WaitForSingleObject(release.get(), long_wait_ms);
        return DWORD{0xC0FFEE};
    });
    EXPECT_EQ(exit_code_of(t.get()), STILL_ACTIVE);
    ::SetEvent(release.get());
    ASSERT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(exit_code_of(t.get()), 0xC0FFEEu);
}

namespace {

// Lives in the test's frame, not in the thread's, so the flags can still be read after the thread
// has gone.
struct ExitProbe {
    std::atomic<bool> destroyed{false};
    std::atomic<bool> after_exit{false};
};

// Reveals whether a frame was unwound, since only its destructor sets the flag.
struct SetOnDestruction {
    std::atomic<bool>& flag;
    ~SetOnDestruction() { flag = true; }
};

// A plain thread procedure: ExitThread leaves frames without their destructors, so nothing
// owning memory may sit on the stack above it.
DWORD exit_early(LPVOID p) {
    auto* probe = static_cast<ExitProbe*>(p);
    SetOnDestruction guard{probe->destroyed};
    ::ExitThread(55);
    probe->after_exit = true;
    return 1;
}

} // namespace

TEST(Threads, ExitThreadEndsWithItsCodeAndSkipsDestructors) {
    ExitProbe probe;
    // Calls CreateThread directly. The thread helper keeps a unique_ptr on the new thread's stack,
    // and ExitThread would skip the destructor that frees it.
    Handle t(::CreateThread(nullptr, 0, &exit_early, &probe, 0, nullptr));
    ASSERT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(exit_code_of(t.get()), 55u);
    EXPECT_FALSE(probe.after_exit);
    EXPECT_FALSE(probe.destroyed);
}

TEST(Threads, BadHandlesFailAsThePlatformDoes) {
    Handle e = event(true);
    DWORD code = 1;
    // One null handle and one open handle to something that is not a thread. Both must fail in the
    // same way.
    for (HANDLE bad : {HANDLE{nullptr}, e.get()}) {
        EXPECT_EQ(::ResumeThread(bad), static_cast<DWORD>(-1));
        EXPECT_EQ(::SuspendThread(bad), static_cast<DWORD>(-1));
        EXPECT_FALSE(::GetExitCodeThread(bad, &code));
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
        EXPECT_FALSE(::TerminateThread(bad, 0));
        EXPECT_FALSE(::SetThreadPriority(bad, THREAD_PRIORITY_NORMAL));
        EXPECT_EQ(::GetThreadPriority(bad), THREAD_PRIORITY_ERROR_RETURN);
    }
    // Still the starting value, so the failed GetExitCodeThread calls did not write to the output.
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(::CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(Threads, PrioritiesAreKeptAndCheckedAtTheirLevels) {
    Handle release = event(true);
    // The worker stays blocked until the event is set, so the priorities are changed on a living
    // thread.
    Handle t = thread([&] { return ::WaitForSingleObject(release.get(), long_wait_ms); });
    for (int p : {THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_IDLE}) {
        EXPECT_TRUE(::SetThreadPriority(t.get(), p));
        EXPECT_EQ(::GetThreadPriority(t.get()), p);
    }
    // A level that does not exist is refused, and the last accepted one, THREAD_PRIORITY_IDLE,
    // stays in force.
    EXPECT_FALSE(::SetThreadPriority(t.get(), 7));
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    EXPECT_EQ(::GetThreadPriority(t.get()), THREAD_PRIORITY_IDLE);
    EXPECT_EQ(::GetThreadPriority(::GetCurrentThread()), THREAD_PRIORITY_NORMAL);
    ::SetEvent(release.get());
    ::WaitForSingleObject(t.get(), long_wait_ms);
}

TEST(Threads, StackSizeIsHonouredAndWorkersAreNamed) {
    // 3 shifted left by 20 is 3145728 bytes, or 3 MiB.
    constexpr SIZE_T requested = 3 << 20;
    struct Seen {
        std::size_t stack = 0;
        char name[16] = {};
    } seen;
    HANDLE h = ::CreateThread(
        nullptr, requested,
        [](LPVOID p) -> DWORD {
            // The worker measures itself: pthread_getattr_np reports the stack it really runs on,
            // not the size that was asked for.
            auto* s = static_cast<Seen*>(p);
            pthread_attr_t attributes;
            pthread_getattr_np(pthread_self(), &attributes);
            pthread_attr_getstacksize(&attributes, &s->stack);
            pthread_attr_destroy(&attributes);
            pthread_getname_np(pthread_self(), s->name, sizeof s->name);
            return 0;
        },
        &seen, 0, nullptr);
    Handle t(h);
    ASSERT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_GE(seen.stack, requested);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(std::string(seen.name).rfind("tandro-", 0), 0u) << seen.name;
}

TEST(Threads, SuspendingItselfHoldsUntilAnotherResumes) {
    std::atomic<int> stage{0};
    DWORD id = 0;
    Handle t = thread(
        [&] {
            // Set just before the thread suspends itself. A stage still at 1 after the 50 ms wait
            // below shows it stopped between the two stores.
            stage = 1;
            ::SuspendThread(::GetCurrentThread());
            stage = 2;
            return DWORD{0};
        },
        0, &id);
    while (stage < 1) std::this_thread::yield();
    EXPECT_EQ(::WaitForSingleObject(t.get(), 50), WAIT_TIMEOUT);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(::ResumeThread(t.get()), 1u);
    ASSERT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(stage, 2);
}

TEST(Threads, SuspendingARunningThreadStopsItUntilResumed) {
    std::atomic<int> counter{0};
    std::atomic<bool> stop{false};
    Handle t = thread([&] {
        while (!stop) {
            ++counter;
            ::usleep(100);
        }
        return DWORD{0};
    });
    while (counter < 10) std::this_thread::yield();
    EXPECT_EQ(::SuspendThread(t.get()), 0u);
    // Read after SuspendThread has returned, so the worker must already be at rest. A single later
    // increment would fail the check below.
    const int frozen = counter;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(counter, frozen);
    // The count drops from 1 to 0 and the worker runs again. The loop that follows needs ten more
    // passes as proof before the worker is told to stop.
    EXPECT_EQ(::ResumeThread(t.get()), 1u);
    while (counter < frozen + 10) std::this_thread::yield();
    stop = true;
    EXPECT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
}

namespace {

// Records the ids the thread-exit hooks are called for.
struct ExitLog {
    std::mutex mutex;
    std::vector<DWORD> ids;
    // Takes the lock because the hook may be adding an id on another thread at the same time.
    bool saw(DWORD id) {
        std::lock_guard lock(mutex);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

ExitLog& exit_log() {
    // The static's initialiser runs once, so the hook is registered a single time however often
    // the log is asked for. The log is never deleted, so the hook's pointer stays valid for
    // threads that end late.
    static ExitLog* log = [] {
        auto* l = new ExitLog;
        platform::kernel::on_thread_exit([l](DWORD id) {
            std::lock_guard lock(l->mutex);
            l->ids.push_back(id);
        });
        return l;
    }();
    return *log;
}

} // namespace

TEST(ThreadExitHooks, RunForEveryKindOfEnd) {
    // Fetched first because this call registers the hook, and a thread that ended earlier would
    // not be recorded.
    ExitLog& log = exit_log();
    DWORD returned = 0;
    Handle a = thread([] { return DWORD{0}; }, 0, &returned);
    ::WaitForSingleObject(a.get(), long_wait_ms);
    // The id is looked up right after the wait, so the hook has to run before the thread's handle
    // is signalled.
    EXPECT_TRUE(log.saw(returned));

    DWORD exited = 0;
    ExitProbe probe;
    Handle b(::CreateThread(nullptr, 0, &exit_early, &probe, 0, &exited));
    ::WaitForSingleObject(b.get(), long_wait_ms);
    EXPECT_TRUE(log.saw(exited));

    std::atomic<DWORD> foreign{0};
    // A thread that CreateThread did not make must also reach the hook, and must do so before join
    // returns.
    std::thread([&] { foreign = ::GetCurrentThreadId(); }).join();
    EXPECT_TRUE(log.saw(foreign));

    DWORD terminated = 0;
    Handle c = thread([] { return ::WaitForSingleObject(::GetCurrentProcess(), INFINITE); }, 0,
                      &terminated);
    ::TerminateThread(c.get(), 9);
    // There is no wait after TerminateThread, so the hook must have been called by the time that
    // call returns.
    EXPECT_TRUE(log.saw(terminated));
}
