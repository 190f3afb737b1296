/*
 * Drives the kernel's handle calls from outside: which values they reject, how a duplicate shares
 * an object's lifetime with its source, and how pseudo-handles become real ones. Two helpers
 * supply bad values, one by casting a number and one by closing a fresh event. The last tests
 * compare thread and process ids with the operating system's and show that the last error belongs
 * to one thread. Where a worker thread fills in local variables, it is joined before they are
 * read.
 */
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "kernel_support.h"

using namespace kernel_test;

namespace {

HANDLE made_up(std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); }

// Unlike a made-up number, this value was a real handle a moment ago, so rejecting it takes more
// than checking its form.
HANDLE closed_handle() {
    HANDLE h = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ::CloseHandle(h);
    return h;
}

} // namespace

TEST(Handles, CloseRejectsWhatIsNotAnOpenHandle) {
    const struct {
        const char* name;
        HANDLE handle;
    } cases[] = {
        {"NULL", nullptr},
        {"closed", closed_handle()},
        {"made up", made_up(0x12345678)},
        {"made up with the kernel tag", made_up(0xFFFF000000000011)},
    };
    // The last error is zeroed on every pass, so a code left by the case before can't satisfy the
    // check.
    for (const auto& c : cases) {
        ::SetLastError(0);
        EXPECT_FALSE(::CloseHandle(c.handle)) << c.name;
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE}) << c.name;
    }
}

TEST(Handles, ClosingPseudoHandlesDoesNothing) {
    EXPECT_TRUE(::CloseHandle(::GetCurrentProcess()));
    EXPECT_TRUE(::CloseHandle(::GetCurrentThread()));
    // The process pseudo-handle has the same value as INVALID_HANDLE_VALUE, so closing that value
    // also succeeds.
    EXPECT_EQ(::GetCurrentProcess(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetCurrentThread(), reinterpret_cast<HANDLE>(-2));
}

TEST(Handles, StaleHandleStaysInvalidWhenItsSlotIsReused) {
    HANDLE stale = closed_handle();
    // Created signalled, right after the close. If the stale value reached this event, the wait
    // below would return WAIT_OBJECT_0 instead of failing.
    Handle reused = event(true, true);
    EXPECT_EQ(::WaitForSingleObject(stale, 0), WAIT_FAILED);
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_FALSE(::SetEvent(stale));
}

// The table grows in chunks; handles in every chunk stay valid until closed, then fail.
TEST(Handles, ManyHandlesStayValidAsTheTableGrows) {
    std::vector<HANDLE> many;
    // All 5000 are open before the first is used, so the early handles have to survive the growth
    // caused by later ones.
    for (int i = 0; i < 5000; ++i) many.push_back(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    for (HANDLE h : many) ASSERT_TRUE(::SetEvent(h));
    for (HANDLE h : many) ASSERT_EQ(::WaitForSingleObject(h, 0), DWORD{WAIT_OBJECT_0});
    for (HANDLE h : many) ASSERT_TRUE(::CloseHandle(h));
    for (HANDLE h : many) ASSERT_FALSE(::SetEvent(h));
}

TEST(Handles, DuplicateKeepsTheObjectAliveAfterTheOriginalCloses) {
    HANDLE original = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE copy = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), original, ::GetCurrentProcess(), &copy, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS));
    EXPECT_NE(copy, original);
    // From here the copy is the only handle to the event, which must still accept a set and a
    // wait.
    ASSERT_TRUE(::CloseHandle(original));
    EXPECT_TRUE(::SetEvent(copy));
    EXPECT_EQ(::WaitForSingleObject(copy, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(::CloseHandle(copy));
}

TEST(Handles, DuplicateCloseSourceClosesTheSource) {
    // Starts signalled, so the wait on the copy succeeds without a set and shows that it names the
    // same event.
    HANDLE source = ::CreateEventA(nullptr, TRUE, TRUE, nullptr);
    HANDLE copy = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), source, ::GetCurrentProcess(), &copy, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE));
    EXPECT_FALSE(::CloseHandle(source));
    EXPECT_EQ(::WaitForSingleObject(copy, 0), WAIT_OBJECT_0);
    ::CloseHandle(copy);
}

TEST(Handles, DuplicateOfAnInvalidSourceFailsAndLeavesTheTarget) {
    for (HANDLE bad : {HANDLE{nullptr}, closed_handle(), made_up(0xdeadbeef)}) {
        // A marker value: finding it unchanged afterwards shows that the failed call didn't write
        // its output.
        HANDLE target = made_up(0x77);
        ::SetLastError(0);
        EXPECT_FALSE(::DuplicateHandle(::GetCurrentProcess(), bad, ::GetCurrentProcess(), &target,
                                       0, FALSE, DUPLICATE_SAME_ACCESS));
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
        EXPECT_EQ(target, made_up(0x77));
    }
}

// The duplicate of the thread pseudo-handle names the thread itself, from any thread, and
// stays valid after the thread ends, holding its exit code.
TEST(Handles, DuplicatedThreadPseudoHandleIsARealHandle) {
    HANDLE real = nullptr;
    DWORD worker_id = 0;
    // The pseudo-handle means whichever thread uses it, so the duplication has to run inside the
    // worker to name the worker.
    std::thread worker([&] {
        ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &real,
                          0, FALSE, DUPLICATE_SAME_ACCESS);
        worker_id = ::GetCurrentThreadId();
    });
    worker.join();
    ASSERT_NE(real, nullptr);
    EXPECT_NE(real, ::GetCurrentThread());
    EXPECT_EQ(::WaitForSingleObject(real, long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(exit_code_of(real), 0u);
    EXPECT_NE(worker_id, ::GetCurrentThreadId());
    EXPECT_TRUE(::CloseHandle(real));
}

TEST(Handles, DuplicatedProcessPseudoHandleWaitsLikeTheProcess) {
    HANDLE process = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(),
                                  ::GetCurrentProcess(), &process, 0, FALSE, DUPLICATE_SAME_ACCESS));
    EXPECT_NE(process, ::GetCurrentProcess());
    // The process is still running, so its handle is not signalled and a zero timeout expires at
    // once.
    EXPECT_EQ(::WaitForSingleObject(process, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(::CloseHandle(process));
}

TEST(Handles, IdsAreTheOperatingSystems) {
    EXPECT_EQ(::GetCurrentThreadId(), static_cast<DWORD>(::syscall(SYS_gettid)));
    EXPECT_EQ(::GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
    DWORD other = 0, other_os = 0;
    std::thread([&] {
        other = ::GetCurrentThreadId();
        other_os = static_cast<DWORD>(::syscall(SYS_gettid));
    }).join();
    EXPECT_EQ(other, other_os);
}

TEST(LastError, IsPerThread) {
    ::SetLastError(1234);
    // Starts at 99 so that the 0 expected below can only come from the new thread's own read.
    DWORD seen_there = 99;
    std::thread([&] {
        seen_there = ::GetLastError();
        ::SetLastError(42);
    }).join();
    EXPECT_EQ(seen_there, 0u);
    EXPECT_EQ(::GetLastError(), 1234u);
}
