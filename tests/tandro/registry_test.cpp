// The registry: registering, waiting for every worker, and its exit-time shutdown.
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <platform/win32/messages.h>
#include <tandro/tandro.hpp>

namespace {

// A worker that runs until released (or the given time has passed).
struct HeldWorker {
    // The event is manual-reset, so it stays set once finish() has run, and a worker that reaches
    // its wait later still passes straight through.
    tandro::shared_handle release = tandro::make_shared_handle(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    tandro::worker_entry entry;

    // The worker captures the raw handle by value and so holds no share in the event. max_ms
    // bounds its life even when nobody calls finish().
    explicit HeldWorker(DWORD max_ms = 10000) {
        HANDLE h = release.get();
        entry = tandro::launch([h, max_ms] { ::WaitForSingleObject(h, max_ms); });
    }
    void finish() const { ::SetEvent(release.get()); }
    // A wait of zero milliseconds only polls: it gives false while the worker still runs and never
    // blocks the caller.
    bool ended() const { return ::WaitForSingleObject(entry.thread.get(), 0) == WAIT_OBJECT_0; }
};

// User plus system time of the calling thread alone, so work done by the workers does not count.
// 20000 us of user and 5000 us of system time give 25.0.
double thread_cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

// The returned entry keeps the ended worker's id and its share of the thread, which is how an
// entry looks when its worker has ended but nothing has dropped it yet.
tandro::worker_entry ended_worker() {
    tandro::worker_entry entry = tandro::launch([] {});
    ::WaitForSingleObject(entry.thread.get(), 10000);
    return entry;
}

} // namespace

TEST(Registry, KeepsTheFirstEntryOfARunningWorker) {
    HeldWorker first;
    tandro::register_worker(first.entry);
    tandro::worker_entry impostor;
    // Same key, different entry: replacing the first would leave the running worker with an abort
    // event it never looks at.
    impostor.thread_id = first.entry.thread_id;
    tandro::register_worker(impostor);
    {
        // The lock covers the whole use of the iterator, and the block releases it before the
        // worker is told to finish.
        tandro::registry_lock lock = tandro::lock_registry();
        auto found = lock.registry->find(first.entry.thread_id);
        ASSERT_NE(found, lock.registry->end());
        EXPECT_EQ(found->second.abort_event.get(), first.entry.abort_event.get());
        EXPECT_EQ(found->second.thread.get(), first.entry.thread.get());
    }
    first.finish();
    ::WaitForSingleObject(first.entry.thread.get(), 10000);
}

// The next registration drops an ended worker's entry, so a new thread given the same id by
// the system is registered, and stopped at exit.
TEST(Registry, RegisteringDropsEndedWorkers) {
    tandro::worker_entry ended = ended_worker();
    tandro::register_worker(ended);
    HeldWorker running;
    // The ended worker's entry may go here or at the successor's registration; the checks below
    // accept either.
    tandro::register_worker(running.entry);
    tandro::worker_entry successor;
    successor.thread_id = ended.thread_id;
    tandro::register_worker(successor);
    {
        tandro::registry_lock lock = tandro::lock_registry();
        ASSERT_EQ(lock.registry->count(ended.thread_id), 1u);
        // An insertion that keeps the existing entry would leave the old abort event here, so a
        // match with the successor's proves that the ended entry was gone first.
        EXPECT_EQ(lock.registry->at(ended.thread_id).abort_event.get(), successor.abort_event.get());
        EXPECT_EQ(lock.registry->count(running.entry.thread_id), 1u) << "a running worker stays";
        // The registry outlives the test and the successor has no thread behind it, so its entry
        // is taken out by hand.
        lock.registry->erase(ended.thread_id);
    }
    running.finish();
    ::WaitForSingleObject(running.entry.thread.get(), 10000);
}

TEST(Registry, FailedStartsAreKeptOnceUnderKeyZero) {
    tandro::worker_entry failed, again;  // what a start that made no thread leaves
    tandro::register_worker(failed);
    tandro::register_worker(again);
    tandro::registry_lock lock = tandro::lock_registry();
    EXPECT_EQ(lock.registry->count(0), 1u);
    // Both entries have id 0 and meet under one key; the first one registered stays.
    EXPECT_EQ(lock.registry->at(0).abort_event.get(), failed.abort_event.get());
    EXPECT_FALSE(lock.registry->at(0).thread);
    lock.registry->erase(0);
}

TEST(Registry, LockIsRecursiveOnItsOwnerThread) {
    tandro::registry_lock outer = tandro::lock_registry();
    // With a lock that did not count its owner's entries, this second call would block the thread
    // on itself.
    tandro::registry_lock inner = tandro::lock_registry();
    EXPECT_EQ(outer.registry, inner.registry);
    EXPECT_EQ(outer.mutex.get(), inner.mutex.get());
}

TEST(Registry, LockExcludesOtherThreads) {
    std::atomic<bool> got{false};
    // Declared outside the block so that the thread can still be waited for after the lock is
    // gone.
    tandro::worker_entry other;
    {
        tandro::registry_lock lock = tandro::lock_registry();
        other = tandro::launch([&got] {
            tandro::registry_lock inner = tandro::lock_registry();
            got = true;
        });
        ::Sleep(50);
        // The pause gives the worker time to reach the lock. A worker that starts late can only
        // make this check pass, never fail.
        EXPECT_FALSE(got.load());
    }
    ASSERT_EQ(::WaitForSingleObject(other.thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(got.load());
}

TEST(WaitAll, EmptyRegistryReturnsAtOnce) {
    tandro::worker_registry registry;
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(registry.wait_all(5000));
    // The difference is unsigned, so it holds across a wrap of the tick count: from 0xFFFFFFF0 to
    // 0x10 gives 32.
    EXPECT_LT(::GetTickCount() - start, 1000u);
}

TEST(WaitAll, EndedWorkersReturnAtOnce) {
    tandro::worker_registry registry;
    for (int i = 0; i < 3; ++i) {
        tandro::worker_entry e = ended_worker();
        // Filling a local registry directly goes round register_worker, which would drop ended
        // workers, so wait_all really meets them.
        registry.emplace(e.thread_id, e);
    }
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(registry.wait_all(5000));
    EXPECT_LT(::GetTickCount() - start, 1000u);
}

TEST(WaitAll, TimesOutWithoutSpinningWhileOneOfSeveralRuns) {
    tandro::worker_registry registry;
    // An ended thread stays signalled. If wait_all kept it among the handles it waits on, each
    // wait would return at once and the loop would spin until the timeout.
    tandro::worker_entry done = ended_worker();
    HeldWorker running;
    registry.emplace(done.thread_id, done);
    registry.emplace(running.entry.thread_id, running.entry);

    const double cpu_before = thread_cpu_ms();
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(registry.wait_all(400));
    const DWORD waited = ::GetTickCount() - start;
    // The lower bound leaves 20 ms for coarse ticks; the upper one only catches a wait that
    // ignores its timeout.
    EXPECT_GE(waited, 380u);
    EXPECT_LT(waited, 5000u);
    // Spinning through the 400 ms would cost close to 400 ms of processor time, well over the
    // limit.
    EXPECT_LT(thread_cpu_ms() - cpu_before, 150.0) << "the wait must sleep, not spin";
    running.finish();
}

TEST(WaitAll, FailedStartDoesNotCutTheOthersShort) {
    tandro::worker_registry registry;
    // Its thread is null and cannot be waited on, so wait_all has to pass over it rather than take
    // it for a failure or for the end of the wait.
    tandro::worker_entry failed;  // as left by a start that never made a thread
    registry.emplace(failed.thread_id, failed);
    HeldWorker running;
    registry.emplace(running.entry.thread_id, running.entry);

    tandro::worker_entry finisher = tandro::launch([&running] {
        ::Sleep(100);
        running.finish();
    });
    EXPECT_TRUE(registry.wait_all(5000));
    // A wait cut short by the failed entry would return before the finisher's 100 ms are up and
    // find this worker still running.
    EXPECT_TRUE(running.ended());
    ::WaitForSingleObject(finisher.thread.get(), 10000);
}

TEST(WaitAll, ConsumesQuitAndKeepsWaiting) {
    tandro::worker_registry registry;
    HeldWorker running;
    registry.emplace(running.entry.thread_id, running.entry);
    tandro::worker_entry finisher = tandro::launch([&running] {
        ::Sleep(150);
        running.finish();
    });
    ::PostQuitMessage(3);
    // The quit message is already queued while the worker runs for another 150 ms, so the wait
    // meets it first and must carry on.
    EXPECT_TRUE(registry.wait_all(5000));
    MSG msg{};
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "WM_QUIT must be consumed";
    ::WaitForSingleObject(finisher.thread.get(), 10000);
}

// A handler run inside the shutdown's wait registers a worker, which drops the entries of the
// workers that ended meanwhile and closes their threads: the wait holds threads of its own and
// keeps waiting for the others, which still get their grace.
namespace inside_wait {

// A timer procedure gets no pointer of the caller's, so the test passes its objects through these
// globals.
HeldWorker* ended_by_handler = nullptr;
HANDLE ended_thread = nullptr;

void CALLBACK register_another(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    // The order matters: the worker must have ended before the registration below, or its entry
    // would not be dropped.
    ended_by_handler->finish();
    ::WaitForSingleObject(ended_thread, 10000);
    tandro::register_worker(tandro::launch([] {}));
}

} // namespace inside_wait

TEST(WaitAll, AWorkerRegisteredInsideTheWaitLeavesTheOthersTheirGrace) {
    // The lock is held throughout; the registrations here and in the handler get through because
    // it is recursive on this thread.
    tandro::registry_lock lock = tandro::lock_registry();
    HeldWorker ending, slow;
    tandro::register_worker(ending.entry);
    tandro::register_worker(slow.entry);
    ::DuplicateHandle(::GetCurrentProcess(), ending.entry.thread.get(), ::GetCurrentProcess(),
                      &inside_wait::ended_thread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    ending.entry = {}; // the registry's share of the thread is the last
    inside_wait::ended_by_handler = &ending;
    ::SetTimer(nullptr, 0, 50, &inside_wait::register_another);
    tandro::worker_entry finisher = tandro::launch([&slow] {
        ::Sleep(300);
        slow.finish();
    });
    // The wait dispatches the timer at about 50 ms, which removes one entry under it, and must
    // then last until slow is released at about 300 ms.
    EXPECT_TRUE(lock.registry->wait_all(5000));
    EXPECT_TRUE(slow.ended());
    ::WaitForSingleObject(finisher.thread.get(), 10000);
    ::CloseHandle(inside_wait::ended_thread);
}

// A worker that a handler run inside stop_all's wait launches and registers is stopped too.
namespace inside_stop {

// A share of its own keeps the thread's handle usable after the registry lets go of its entry.
tandro::shared_handle late_thread;

void CALLBACK launch_late(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    // This worker has no other way out than its abort, so its end proves that it was signalled.
    tandro::worker_entry late = tandro::launch([] {
        while (!tandro::abort_requested()) ::Sleep(5);
    });
    tandro::register_worker(late);
    late_thread = late.thread;
}

} // namespace inside_stop

TEST(StopAll, StopsAWorkerRegisteredInsideItsWait) {
    tandro::registry_lock lock = tandro::lock_registry();
    // It does not look at its abort, which keeps stop_all waiting past the 50 ms at which the
    // timer launches the late worker.
    HeldWorker slow;
    tandro::register_worker(slow.entry);
    ::SetTimer(nullptr, 0, 50, &inside_stop::launch_late);
    tandro::worker_entry finisher = tandro::launch([&slow] {
        ::Sleep(300);
        slow.finish();
    });
    lock.registry->stop_all();
    ASSERT_TRUE(inside_stop::late_thread);
    // The zero timeout demands that the late worker had ended by the time stop_all returned.
    EXPECT_EQ(::WaitForSingleObject(inside_stop::late_thread.get(), 0), DWORD{WAIT_OBJECT_0});
    EXPECT_TRUE(slow.ended());
    ::WaitForSingleObject(finisher.thread.get(), 10000);
    inside_stop::late_thread.reset();
}

TEST(WaitAll, FailsAtOnceOnAClosedThreadHandle) {
    tandro::worker_registry registry;
    tandro::worker_entry entry;
    entry.thread_id = 99;
    // The value stands for a handle that is no longer open; the empty deleter keeps the last share
    // from closing it.
    entry.thread = tandro::shared_handle(reinterpret_cast<HANDLE>(0x7777770), [](void*) {});
    registry.emplace(entry.thread_id, entry);
    const DWORD start = ::GetTickCount();
    // A failed wait must end wait_all with false, not be tried again until the 5000 ms run out.
    EXPECT_FALSE(registry.wait_all(5000));
    EXPECT_LT(::GetTickCount() - start, 1000u);
    registry.clear();
}
