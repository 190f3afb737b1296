// The worker's context, abort requests, and waiting while messages are dispatched.
#include <atomic>

#include <gtest/gtest.h>
#include <platform/win32/messages.h>
#include <platform/win32/window.h>
#include <tandro/tandro.hpp>

namespace {

// Covers what a worker can learn about itself and how a thread waits for one. A launched function
// finds its context through current_context() and polls abort_requested(), which turns true after
// request_abort() on its entry. The wait_with_message_loop() tests keep a worker alive on an event
// while the calling thread handles messages, then check the result, the time taken and what is
// left in the queue. They set the event and wait for the worker before leaving, because the worker
// uses the raw handle.
TEST(Context, NoneOutsideWorkers) {
    EXPECT_EQ(tandro::current_context(), nullptr);
    EXPECT_FALSE(tandro::abort_requested());
}

TEST(Context, WorkerSeesItsOwnAbortEventAndCaller) {
    std::atomic<HANDLE> abort_seen{nullptr};
    std::atomic<bool> caller_alive{false};
    const DWORD me = ::GetCurrentThreadId();
    (void)me;
    tandro::worker_entry entry = tandro::launch([&] {
        const tandro::thread_context* context = tandro::current_context();
        // Without a context abort_seen stays null, and the comparison below fails instead of the
        // worker crashing.
        if (!context) return;
        abort_seen = context->abort_event;
        // Only a usable handle of a thread that has not ended gives WAIT_TIMEOUT; an invalid one
        // gives WAIT_FAILED.
        caller_alive = ::WaitForSingleObject(context->caller_thread, 0) == WAIT_TIMEOUT;
    });
    ASSERT_EQ(::WaitForSingleObject(entry.thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(abort_seen.load(), entry.abort_event.get());
    EXPECT_TRUE(caller_alive.load()) << "the caller's handle must be a real handle of a running thread";
}

// Looks every 10 ms, up to 500 times, so it ends after about 5 seconds even if no abort arrives.
// 999 means the abort was seen, 100 that time ran out.
int count_until_aborted() {
    for (int i = 0; i < 500; ++i) {
        ::Sleep(10);
        if (tandro::abort_requested()) return 999;
    }
    return 100;
}

TEST(Context, RequestAbortReachesASleepingWorkerAndStaysSet) {
    std::atomic<int> result{0};
    boost::function2<void, int, unsigned int> completion = [&result](int r, unsigned int) { result = r; };
    tandro::worker_entry entry = tandro::launch(&count_until_aborted, completion);
    ::Sleep(30);
    tandro::request_abort(entry);
    EXPECT_EQ(tandro::wait_with_message_loop(entry.thread.get(), 10000), WAIT_OBJECT_0);
    // The completion routine runs on the worker, so its result is there once the thread has ended.
    EXPECT_EQ(result.load(), 999);
    // This request goes to a worker that has already ended; the event must still read as set.
    tandro::request_abort(entry);
    EXPECT_EQ(::WaitForSingleObject(entry.abort_event.get(), 0), WAIT_OBJECT_0);
}

// A default entry has no thread, so its handle is null and the wait must report a failure.
TEST(WaitWithMessageLoop, NullHandleFailsAtOnce) {
    tandro::worker_entry never_started;
    EXPECT_EQ(tandro::wait_with_message_loop(never_started.thread.get(), 5000), WAIT_FAILED);
}

TEST(WaitWithMessageLoop, EndsWhenTheWorkerEnds) {
    tandro::worker_entry entry = tandro::launch([] { ::Sleep(50); });
    EXPECT_EQ(tandro::wait_with_message_loop(entry.thread.get(), 10000), WAIT_OBJECT_0);
}

TEST(WaitWithMessageLoop, TimesOutOnALongerWorkerWhileDispatching) {
    const DWORD me = ::GetCurrentThreadId();
    MSG msg{};
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // give this thread its queue
    tandro::shared_handle release = tandro::make_shared_handle(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE r = release.get();
    // Posts five messages 20 ms apart, about 100 ms in all and well within the 300 ms wait, then
    // stays alive so that the wait can end only by its timeout.
    tandro::worker_entry entry = tandro::launch([me, r] {
        for (int i = 0; i < 5; ++i) {
            ::PostThreadMessageA(me, WM_APP + 1, i, 0);
            ::Sleep(20);
        }
        ::WaitForSingleObject(r, 10000);
    });
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(tandro::wait_with_message_loop(entry.thread.get(), 300), WAIT_TIMEOUT);
    const DWORD waited = ::GetTickCount() - start;
    // The tick count is coarse, so 20 ms less than the timeout is accepted. The upper limit is
    // only there to catch a wait that hangs.
    EXPECT_GE(waited, 280u);
    EXPECT_LT(waited, 5000u);
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_APP + 1, WM_APP + 1, PM_REMOVE))
        << "the posted messages must have been retrieved while waiting";
    ::SetEvent(r);
    ::WaitForSingleObject(entry.thread.get(), 10000);
}

// Each message posts the next until 100 have run, about 200 ms of them: a wait of 20 ms goes on
// pumping past its time while input keeps arriving, and ends at the first look that finds none.
TEST(WaitWithMessageLoop, KeepsPumpingPastItsTimeWhileMessagesArrive) {
    // Static because the window procedure is a lambda without captures. It is set to zero again
    // below so that a repeated run starts afresh.
    static int handled = 0;
    handled = 0;
    WNDCLASSA window_class{};
    window_class.lpszClassName = "ChainedPosts";
    window_class.lpfnWndProc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
        if (message != WM_APP + 2) return ::DefWindowProcA(window, message, wparam, lparam);
        ::Sleep(2);
        // The next message is posted before this one returns, so the queue has input again when
        // the pump looks.
        if (++handled < 100) ::PostMessageA(window, WM_APP + 2, 0, 0);
        return 0;
    };
    ::RegisterClassA(&window_class);
    const HWND window = ::CreateWindowExA(0, "ChainedPosts", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                          nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    tandro::shared_handle release = tandro::make_shared_handle(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE r = release.get();
    tandro::worker_entry entry = tandro::launch([r] { ::WaitForSingleObject(r, 10000); });
    ::PostMessageA(window, WM_APP + 2, 0, 0);
    // The result is still a timeout, since the worker is held throughout; a count of 100 shows
    // that the chain ran to its end first.
    EXPECT_EQ(tandro::wait_with_message_loop(entry.thread.get(), 20), WAIT_TIMEOUT);
    EXPECT_EQ(handled, 100);
    ::SetEvent(r);
    ::WaitForSingleObject(entry.thread.get(), 10000);
    ::DestroyWindow(window);
}

// WM_QUIT ends the wait long before the 5 seconds are over, yet the result is WAIT_TIMEOUT, so the
// result alone does not tell the two apart.
TEST(WaitWithMessageLoop, QuitEndsTheWaitAndIsConsumed) {
    tandro::shared_handle release = tandro::make_shared_handle(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE r = release.get();
    tandro::worker_entry entry = tandro::launch([r] { ::WaitForSingleObject(r, 10000); });
    ::PostQuitMessage(0);
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(tandro::wait_with_message_loop(entry.thread.get(), 5000), WAIT_TIMEOUT);
    EXPECT_LT(::GetTickCount() - start, 1000u);
    MSG msg{};
    // Quit is not posted again for an outer message loop: the queue must be empty.
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    ::SetEvent(r);
    ::WaitForSingleObject(entry.thread.get(), 10000);
}

} // namespace
