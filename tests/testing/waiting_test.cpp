// Letting messages flow: pumping, waiting for a condition, modal calls driven from another
// thread and calls run on another thread.
#include <chrono>
#include <stdexcept>

#include <gtest/gtest.h>

#include "probe.h"

namespace {

using namespace std::chrono_literals;
using platform::testing::Screen;

// These tests check that a thread keeps serving its windows while it waits, and that loops which
// do not end by themselves are ended for the test. Probe windows record the messages they receive,
// and run_until_destroyed stands in for a modal call. With run_modal the loop stays on the test's
// thread and the script runs on another; run_on_thread puts the loop on the worker instead. Both
// report an overrun as false and pass exceptions on to the caller.
TEST(WaitUntil, TimesOutCleanly) {
    Screen screen;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(screen.wait_until([] { return false; }, 200ms));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 200ms);
    // The upper bound is loose so that a slow machine passes, yet a wait that ignores its timeout
    // does not.
    EXPECT_LT(waited, 3s);
}

TEST(WaitUntil, RunsTheThreadsMessagesWhileWaiting) {
    Screen screen;
    Probe probe({10, 10, 110, 110});
    PostMessageA(probe.handle(), WM_APP, 0, 0);
    EXPECT_TRUE(screen.wait_until([&] { return probe.received({WM_APP}).size() == 1; }));

    // A send from another thread is served only while this thread looks at its queue.
    auto sender = screen.run_on_thread([&] { SendMessageA(probe.handle(), WM_APP + 1, 0, 0); });
    // SendMessageA holds the worker until the probe's procedure has returned, so done() can turn
    // true only if this wait serves sent messages.
    EXPECT_TRUE(screen.wait_until([&] { return sender.done(); }));
    EXPECT_EQ(probe.received({WM_APP + 1}).size(), 1u);
}

TEST(Pump, StopsAtQuitAndLeavesIt) {
    Screen screen;
    Probe probe({10, 10, 110, 110});
    PostMessageA(probe.handle(), WM_APP, 0, 0);
    // A quit is a mark on the queue and comes out after the posted messages, so WM_APP is still
    // delivered although the quit is already pending.
    PostQuitMessage(5);
    screen.pump();
    EXPECT_EQ(probe.received({WM_APP}).size(), 1u);
    MSG msg{};
    // The pump must leave WM_QUIT with its exit code for an outer loop; swallowing it would keep
    // that loop running.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

// A modal loop of the test's own: runs until its window is gone.
void run_until_destroyed(HWND window) {
    MSG msg;
    // The window is tested before each GetMessageA, which would otherwise block on an empty queue
    // once the window is gone. Comparing with > 0 also ends the loop on WM_QUIT (0) and on an
    // error (-1).
    while (IsWindow(window) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

TEST(RunModal, TheScriptEndsTheModalLoop) {
    Screen screen;
    Probe probe({10, 10, 110, 110});
    DWORD script_thread = 0;
    EXPECT_TRUE(screen.run_modal([&] { run_until_destroyed(probe.handle()); },
                                 [&] {
                                     // Written on the script's thread and compared after run_modal
                                     // has returned.
                                     script_thread = GetCurrentThreadId();
                                     PostMessageA(probe.handle(), WM_CLOSE, 0, 0);
                                 }));
    EXPECT_FALSE(IsWindow(probe.handle()));
    EXPECT_NE(script_thread, GetCurrentThreadId());
}

TEST(RunModal, APopupMenuIsChosenFromWithTheKeyboard) {
    Screen screen;
    Probe owner({10, 10, 210, 210});
    const HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 101, "&First");
    AppendMenuA(menu, MF_STRING, 102, "&Second");
    BOOL chosen = 0;
    // TPM_RETURNCMD makes the call return the chosen item's id instead of posting a command, so 0
    // would mean that nothing was chosen.
    EXPECT_TRUE(screen.run_modal(
        [&] { chosen = TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.handle(), nullptr); },
        [&] {
            // "#32768" is the system's class for popup menus. Keys sent before that window exists
            // would miss the menu.
            ASSERT_TRUE(screen.wait_until([&] { return bool(screen.find({.class_name = "#32768"})); }));
            // The menu opens with nothing selected: the first Down selects 101, the second 102,
            // and Return picks it.
            screen.keyboard().tap(VK_DOWN);
            screen.keyboard().tap(VK_DOWN);
            screen.keyboard().tap(VK_RETURN);
        }));
    EXPECT_EQ(chosen, 102);
    DestroyMenu(menu);
}

TEST(RunModal, ALoopTheScriptLeavesRunningIsEndedAndReported) {
    Screen screen;
    Probe probe({10, 10, 110, 110});
    // The empty script finishes at once and nothing closes the probe, so the 300 ms run out and
    // false reports that the loop had to be ended.
    EXPECT_FALSE(screen.run_modal([&] { run_until_destroyed(probe.handle()); }, [] {}, 300ms));
    EXPECT_FALSE(IsWindow(probe.handle()));
}

TEST(RunModal, ExceptionsReachTheTest) {
    Screen screen;
    Probe probe({10, 10, 110, 110});
    // The failed script leaves the loop running: it is ended, not waited for.
    EXPECT_THROW((void)screen.run_modal([&] { run_until_destroyed(probe.handle()); },
                                        [] { throw std::logic_error("script"); }),
                 std::logic_error);
    EXPECT_FALSE(IsWindow(probe.handle()));
    // Here the modal call itself throws while the script does nothing; the exception takes the
    // same way out.
    EXPECT_THROW((void)screen.run_modal([] { throw std::logic_error("modal"); }, [] {}),
                 std::logic_error);
}

TEST(RunOnThread, RunsElsewhereAndReportsItsEnd) {
    Screen screen;
    DWORD ran_on = 0;
    auto call = screen.run_on_thread([&] { ran_on = GetCurrentThreadId(); });
    // The wait comes before the read: ran_on is written by the worker.
    EXPECT_TRUE(call.wait());
    EXPECT_EQ(ran_on, call.thread_id());
    EXPECT_NE(ran_on, GetCurrentThreadId());

    auto failing = screen.run_on_thread([] { throw std::runtime_error("worker"); });
    // The worker's exception is kept and thrown again on the thread that waits.
    EXPECT_THROW(failing.wait(), std::runtime_error);
}

TEST(RunOnThread, AModalLoopThatDoesNotEndIsEnded) {
    Screen screen;
    // Atomic because the worker stores the handle while this thread polls it.
    std::atomic<HWND> window{nullptr};
    auto call = screen.run_on_thread([&] {
        // The probe is made on the worker because a window's messages go to the thread that
        // created it; the loop there could not serve one made here.
        Probe probe({10, 10, 110, 110});
        window = probe.handle();
        run_until_destroyed(probe.handle());
    });
    ASSERT_TRUE(screen.wait_until([&] { return window.load() != nullptr; }));
    EXPECT_FALSE(call.wait(200ms));
    // False from wait does not mean the worker is still running: the loop was ended and the call
    // is over, so the captured locals are no longer in use.
    EXPECT_TRUE(call.done());
    EXPECT_FALSE(IsWindow(window.load()));
}

} // namespace
