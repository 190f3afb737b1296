/*
 * Checks mutex ownership: recursion, release by the owner only, hand-over to a waiter, and
 * abandonment when the owner ends. A mutex belongs to a thread, so most checks need a second
 * thread, and two helpers supply it: one probes whether others can take the mutex, the other takes
 * it and ends. After an abandoned wait the test's thread is the new owner and has to release.
 */
#include <thread>

#include "kernel_support.h"

using namespace kernel_test;

namespace {

// Whether another thread can take the mutex right now (it releases it again).
bool free_for_others(HANDLE m) {
    bool got = false;
    // The probe needs its own thread: on the owner's thread the wait would succeed through
    // recursion and say nothing about others.
    std::thread([&] {
        got = ::WaitForSingleObject(m, 0) == WAIT_OBJECT_0;
        if (got) ::ReleaseMutex(m);
    }).join();
    return got;
}

// Takes `m` on a thread that then ends without releasing it.
void abandon_by_ending(HANDLE m) {
    // The wait result becomes the thread's exit code, so the check after the join proves the mutex
    // was really owned when the thread ended.
    Handle t = thread([m] { return ::WaitForSingleObject(m, 0); });
    ASSERT_EQ(::WaitForSingleObject(t.get(), long_wait_ms), WAIT_OBJECT_0);
    ASSERT_EQ(exit_code_of(t.get()), WAIT_OBJECT_0);
}

} // namespace

TEST(Mutexes, OwnershipIsRecursive) {
    Handle m = mutex(true);
    EXPECT_EQ(::WaitForSingleObject(m.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(::WaitForSingleObject(m.get(), 0), WAIT_OBJECT_0);
    // Creation and two waits make three levels of ownership. Two releases leave one, so others
    // still fail. The third frees the mutex, and the fourth finds no owner.
    EXPECT_TRUE(::ReleaseMutex(m.get()));
    EXPECT_TRUE(::ReleaseMutex(m.get()));
    EXPECT_FALSE(free_for_others(m.get()));
    EXPECT_TRUE(::ReleaseMutex(m.get()));
    EXPECT_TRUE(free_for_others(m.get()));
    EXPECT_FALSE(::ReleaseMutex(m.get()));
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_NOT_OWNER});
}

TEST(Mutexes, OnlyTheOwnerReleases) {
    Handle m = mutex(true);
    BOOL released = TRUE;
    DWORD error = 0;
    std::thread([&] {
        // The last error is read on the releasing thread, since each thread has its own.
        released = ::ReleaseMutex(m.get());
        error = ::GetLastError();
    }).join();
    EXPECT_FALSE(released);
    EXPECT_EQ(error, DWORD{ERROR_NOT_OWNER});
    EXPECT_TRUE(::ReleaseMutex(m.get()));
}

TEST(Mutexes, ClosingAHandleDoesNotRelease) {
    Handle m = mutex();
    HANDLE copy = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), m.get(), ::GetCurrentProcess(), &copy, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    // Ownership is taken through the copy but belongs to the thread, so closing the copy leaves
    // the mutex held and it can be released through the first handle.
    ASSERT_EQ(::WaitForSingleObject(copy, 0), WAIT_OBJECT_0);
    ::CloseHandle(copy);
    EXPECT_FALSE(free_for_others(m.get()));
    EXPECT_TRUE(::ReleaseMutex(m.get()));
}

TEST(Mutexes, AnEndedOwnerAbandonsIt) {
    Handle m = mutex();
    abandon_by_ending(m.get());
    EXPECT_EQ(::WaitForSingleObject(m.get(), 0), WAIT_ABANDONED);
    EXPECT_FALSE(free_for_others(m.get()));  // the waiter owns it now
    EXPECT_TRUE(::ReleaseMutex(m.get()));
    EXPECT_EQ(::WaitForSingleObject(m.get(), 0), WAIT_OBJECT_0);  // later waits are normal
    EXPECT_TRUE(::ReleaseMutex(m.get()));
}

TEST(Mutexes, AThreadTheLayerDidNotStartAbandonsToo) {
    Handle m = mutex();
    // A plain std::thread, not one made by CreateThread, must also give up its mutexes when it
    // ends.
    std::thread([&] { ::WaitForSingleObject(m.get(), 0); }).join();
    EXPECT_EQ(::WaitForSingleObject(m.get(), 0), WAIT_ABANDONED);
    ::ReleaseMutex(m.get());
}

TEST(Mutexes, AbandonedInAMultipleWaitGivesItsIndex) {
    Handle e = event(true, false), m = mutex();
    abandon_by_ending(m.get());
    HANDLE any[] = {e.get(), m.get()};
    // The event at index 0 is unset, so only the mutex at index 1 can end the wait, and the result
    // carries that index.
    EXPECT_EQ(::WaitForMultipleObjects(2, any, FALSE, 0), WAIT_ABANDONED_0 + 1);
    ::ReleaseMutex(m.get());

    Handle m2 = mutex();
    abandon_by_ending(m2.get());
    ::SetEvent(e.get());
    HANDLE all[] = {e.get(), m2.get()};
    // Now both are ready and the wait needs both. The result still points to the abandoned mutex
    // at index 1.
    EXPECT_EQ(::WaitForMultipleObjects(2, all, TRUE, 0), WAIT_ABANDONED_0 + 1);
    ::ReleaseMutex(m2.get());
}

TEST(Mutexes, AWaiterGetsItWhenTheOwnerReleases) {
    Handle m = mutex(true);
    Handle waiting = thread([&] {
        const DWORD r = ::WaitForSingleObject(m.get(), long_wait_ms);
        ::ReleaseMutex(m.get());
        return r;
    });
    // The short timeout shows the waiter is still blocked while this thread owns the mutex.
    EXPECT_EQ(::WaitForSingleObject(waiting.get(), 30), WAIT_TIMEOUT);
    ::ReleaseMutex(m.get());
    EXPECT_EQ(::WaitForSingleObject(waiting.get(), long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(exit_code_of(waiting.get()), WAIT_OBJECT_0);
}

TEST(Mutexes, BadHandleFails) {
    Handle e = event(true);
    // An open handle of the wrong type is refused just like a null one.
    EXPECT_FALSE(::ReleaseMutex(e.get()));
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_FALSE(::ReleaseMutex(nullptr));
}
