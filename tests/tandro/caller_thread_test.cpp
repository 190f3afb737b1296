// Completions handed to the launching thread: they arrive in every loop of that thread, in the
// order the workers finished, exactly once, and on the worker when the launcher has ended.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/testing.h>
#include <platform/win32.h>
#include <tandro/tandro.hpp>

#include "support/window_class.h"

using platform::testing::Screen;
using platform::testing::Window;

namespace {

constexpr UINT waiting_dialog_id = 300;
// Both the report's own check and the script find the message box by this caption.
constexpr char box_caption[] = "Reports";

// Manual-reset and initially unset: one SetEvent releases every waiter, present and later, which
// the test with a thousand workers on one event relies on.
tandro::shared_handle new_event() { return tandro::make_shared_handle(::CreateEventA(nullptr, TRUE, FALSE, nullptr)); }

HWND captioned_window() {
    return ::CreateWindowExA(0, test_support::window_class("ReportTarget"), "Target", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                             100, 100, 300, 200, nullptr, nullptr, nullptr, nullptr);
}

// Declared ahead because LoopCase takes a Loops& while Loops itself derives from a template over
// LoopCase.
class Loops;

// One loop of the launching thread: `modal` runs it on that thread; the script (another
// thread) waits with `until_up` until a person would see it, lets the worker finish, waits for
// the report and ends the loop with `end`. `in_it` tells, on the launching thread, that this
// very loop is running.
struct LoopCase {
    const char* name;
    void (*run)(Loops&);
};

class Loops : public ::testing::TestWithParam<LoopCase> {
public:
    Screen screen;
    tandro::shared_handle go = new_event();
    // Atomic because the script thread polls it while the launching thread counts it up.
    std::atomic<int> reports{0};
    std::atomic<bool> running{false};  // the launching thread is inside the loop under test
    // The default just trusts the running flag; a case whose loop has a visible sign of its own
    // replaces it with a check of that sign.
    std::function<bool()> in_it = [this] { return running.load(); };
    DWORD ran_on = 0;
    bool ran_in_loop = false;
    int result = 0;
    // Starts at 1, so the 0 expected at the end can only come from a delivered report.
    unsigned int error_code = 1;

    // Starts a worker that stays blocked until go is set, so it cannot report before the loop
    // under test is up. The handle is captured raw; the fixture owns the event and must outlive
    // the worker.
    tandro::worker_entry launch_held() {
        HANDLE g = go.get();
        return tandro::launch(
            [g] {
                ::WaitForSingleObject(g, 10000);
                return 7;
            },
            tandro::in_caller_thread<int>([this](int r, unsigned int code) {
                ran_on = ::GetCurrentThreadId();
                ran_in_loop = in_it();
                result = r;
                error_code = code;
                // Counted last: the script ends the loop as soon as it sees a nonzero count, and
                // by then the other fields are filled in.
                ++reports;
            }));
    }

    // The order in the script is the point: loop up, worker released, report seen, loop ended. If
    // it ended the loop first, the report might arrive outside it. An ASSERT in until_up leaves
    // just that lambda, so go is still set and the loop is still told to end.
    void run(const std::function<void()>& modal, const std::function<void()>& until_up,
             const std::function<void()>& end) {
        EXPECT_TRUE(screen.run_modal(
            [&] {
                running = true;
                modal();
                running = false;
            },
            [&] {
                until_up();
                ::SetEvent(go.get());
                EXPECT_TRUE(screen.wait_until([&] { return reports.load() > 0; }));
                end();
            }));
    }
};

void message_loop(Loops& t) {
    // Taken here because the ending step runs on the script's thread, where GetCurrentThreadId
    // would name the wrong queue. WM_QUIT makes GetMessageA return 0.
    const DWORD me = ::GetCurrentThreadId();
    t.run(
        [] {
            MSG msg;
            while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        },
        [] {}, [me] { ::PostThreadMessageA(me, WM_QUIT, 0, 0); });
}

void message_box(Loops& t) {
    // #32770 is the system's dialog class, which message boxes share, so the caption is needed to
    // pick out this one.
    t.in_it = [] { return ::IsWindowVisible(::FindWindowA("#32770", box_caption)) != FALSE; };
    // Lives outside the lambdas because one step fills it and a later one presses its button.
    platform::testing::MessageBoxWindow box;
    t.run([] { ::MessageBoxA(nullptr, "Waiting", box_caption, MB_OK); },
          [&] { box = t.screen.wait_for_message_box(box_caption); },
          [&] { EXPECT_TRUE(box.press(IDOK)); });
}

// The dialog object exists before its window does, so the check tests m_hWnd before asking whether
// it is visible. Escape cancels the dialog and lets DoModal return.
void do_modal(Loops& t) {
    CDialog dialog(waiting_dialog_id);
    t.in_it = [&dialog] { return dialog.m_hWnd && ::IsWindowVisible(dialog.m_hWnd); };
    t.run([&dialog] { dialog.DoModal(); },
          [&] {
              ASSERT_TRUE(t.screen.wait_until([&] {
                  return bool(t.screen.find({.class_name = "#32770", .text = "Waiting for reports", .visible_only = true}));
              }));
          },
          [&] { t.screen.keyboard().tap(VK_ESCAPE); });
}

// The menu's window has the system class #32768, whose presence shows that tracking has begun.
// Escape closes the menu, and TrackPopupMenuEx then returns, so menu and owner are destroyed only
// after the loop.
void popup_menu(Loops& t) {
    const HWND owner = captioned_window();
    const HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 1, "One");
    t.in_it = [] { return ::FindWindowA("#32768", nullptr) != nullptr; };
    t.run([&] { ::TrackPopupMenuEx(menu, TPM_RETURNCMD, 400, 400, owner, nullptr); },
          [&] { ASSERT_TRUE(t.screen.wait_until([&] { return bool(t.screen.find({.class_name = "#32768"})); })); },
          [&] { t.screen.keyboard().tap(VK_ESCAPE); });
    ::DestroyMenu(menu);
    ::DestroyWindow(owner);
}

// No call here starts the move loop. The launching thread sits in wait_until, and the script's
// press on the caption makes the window's default procedure enter the loop from there.
void window_drag(Loops& t) {
    const HWND window = captioned_window();
    RECT start{};
    ::GetWindowRect(window, &start);
    // Set by the script's thread and read by the launching thread; it ends the outer wait after
    // the button is up.
    std::atomic<bool> released{false};
    // GetCapture answers for the calling thread, which works because the report asks on the
    // launching thread, the window's owner.
    t.in_it = [window] { return ::GetCapture() == window; };
    t.run([&] { t.screen.wait_until([&] { return released.load(); }); },
          [&] {
              t.screen.mouse().press_at(POINT{start.left + 60, start.top + 10});
              t.screen.mouse().move_to(POINT{start.left + 90, start.top + 30});
              // A changed left edge proves that the drag is really being tracked, and only then is
              // the worker released.
              ASSERT_TRUE(t.screen.wait_until([&] {
                  RECT now{};
                  ::GetWindowRect(window, &now);
                  return now.left != start.left;
              }));
          },
          [&] {
              t.screen.mouse().release();
              released = true;
          });
    ::DestroyWindow(window);
}

void wait_with_message_loop(Loops& t) {
    tandro::shared_handle done = new_event();
    DWORD waited = 0;
    // The event is set only after the report has been seen, so the wait has to run the report
    // while still waiting for something else.
    t.run([&] { waited = tandro::wait_with_message_loop(done.get(), 10000); }, [] {},
          [&] { ::SetEvent(done.get()); });
    // Tells a wait ended by the event from one that ran out of time.
    EXPECT_EQ(waited, WAIT_OBJECT_0);
}

TEST_P(Loops, TheReportArrivesInsideTheLoopOnTheLaunchingThread) {
    tandro::worker_entry worker = launch_held();
    GetParam().run(*this);
    // A plain wait that pumps nothing: the report must already have run inside the loop, and the
    // checks below would miss one that had not.
    ASSERT_EQ(::WaitForSingleObject(worker.thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(reports.load(), 1);
    EXPECT_EQ(ran_on, ::GetCurrentThreadId());
    EXPECT_TRUE(ran_in_loop);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(error_code, 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, Loops,
                         ::testing::Values(LoopCase{"GetMessage", &message_loop}, LoopCase{"MessageBox", &message_box},
                                           LoopCase{"DoModal", &do_modal}, LoopCase{"TrackPopupMenuEx", &popup_menu},
                                           LoopCase{"WindowDrag", &window_drag},
                                           LoopCase{"WaitWithMessageLoop", &wait_with_message_loop}),
                         [](const auto& named) { return std::string(named.param.name); });

// Runs what is already waiting for the calling thread: a report handed over by a worker that
// has ended is among it.
void pump_waiting() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

// Pumps the calling thread until `condition` holds (at most ten seconds).
bool pump_until(const std::function<bool()>& condition) {
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (::GetTickCount() - start > 10000) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        // The wait above lasts at most 50 ms, so a condition that becomes true without any message
        // is still noticed.
        pump_waiting();
    }
    return true;
}

// Worker i ends only after worker i + 1 has ended, so they finish in the reverse order of
// their launches, and their reports must come in that order.
TEST(InCallerThread, AThousandReportsArriveInTheOrderTheWorkersFinished) {
    constexpr int count = 1000;
    // The extra null entry at the end means that the last worker waits for nobody and finishes
    // first.
    std::vector<HANDLE> threads(count + 1, nullptr);
    tandro::shared_handle go = new_event();
    std::vector<int> arrived;
    const DWORD me = ::GetCurrentThreadId();
    std::atomic<int> on_other_threads{0};
    std::vector<tandro::worker_entry> workers;
    for (int i = 0; i < count; ++i) {
        HANDLE g = go.get();
        workers.push_back(tandro::launch(
            [g, i, &threads] {
                ::WaitForSingleObject(g, INFINITE);
                // Safe to read without a lock because every handle is stored before go is set, and
                // each worker waits for go first.
                if (threads[i + 1]) ::WaitForSingleObject(threads[i + 1], INFINITE);
                return i;
            },
            tandro::in_caller_thread<int>([&, me](int r, unsigned int) {
                if (::GetCurrentThreadId() != me) ++on_other_threads;
                arrived.push_back(r);
            })));
        ASSERT_TRUE(workers.back().thread);
        threads[i] = workers.back().thread.get();
    }
    ::SetEvent(go.get());
    ASSERT_TRUE(pump_until([&] { return arrived.size() == count; }));
    std::vector<int> expected;
    // Worker 999 finishes first and worker 0 last, so the list runs from 999 down to 0.
    for (int i = count - 1; i >= 0; --i) expected.push_back(i);
    EXPECT_EQ(arrived, expected);
    EXPECT_EQ(on_other_threads.load(), 0);
    for (const auto& w : workers) ::WaitForSingleObject(w.thread.get(), 10000);
    // With all workers ended, one more pump brings out any report that was queued twice.
    pump_waiting();
    EXPECT_EQ(arrived.size(), static_cast<std::size_t>(count)) << "no report may run twice";
}

TEST(InCallerThread, AThrowingReportIsDroppedAndTheNextStillArrives) {
    std::atomic<int> throws{0}, reports{0};
    std::vector<unsigned int> codes;
    // The wait after this launch does not pump, so the throwing report is still pending when the
    // second worker starts and must run ahead of the second report.
    tandro::worker_entry first = tandro::launch([] {}, tandro::in_caller_thread([&](unsigned int) {
                                                           ++throws;
                                                           throw 42;
                                                       }));
    ::WaitForSingleObject(first.thread.get(), 10000);
    // Here the worker itself throws, so its report is also checked to carry exception_error_code.
    tandro::worker_entry second = tandro::launch([] { throw 1; }, tandro::in_caller_thread([&](unsigned int code) {
                                                                       codes.push_back(code);
                                                                       ++reports;
                                                                   }));
    ASSERT_TRUE(pump_until([&] { return reports.load() == 1; }));
    ::WaitForSingleObject(second.thread.get(), 10000);
    pump_waiting();
    EXPECT_EQ(throws.load(), 1) << "a report that throws is not called again";
    EXPECT_EQ(codes, std::vector<unsigned int>{tandro::exception_error_code});
}

TEST(InCallerThread, WaitingForTheWorkerReturnsAfterItsReportRan) {
    // A plain int is enough, as the report is expected on this very thread.
    int reports = 0;
    tandro::worker_entry worker = tandro::launch([] { return 3; }, tandro::in_caller_thread<int>([&](int, unsigned int) {
                                                                        ++reports;
                                                                    }));
    // Nothing is pumped afterwards, so the report has to run before the wait on the thread's
    // handle returns.
    ASSERT_EQ(tandro::wait_with_message_loop(worker.thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(reports, 1);
}

// The launcher is a thread of its own that ends before its worker reports, or after the report
// was handed to it but without pumping again.
class EndedCaller : public ::testing::Test {
protected:
    tandro::shared_handle go = new_event();
    std::atomic<int> reports{0};
    std::atomic<DWORD> ran_on{0};
    DWORD launcher = 0;

    // With false, the launching thread ends while its worker is still held by go. With true, it
    // waits for the worker without pumping, so the report is still pending when it ends; go must
    // then be set beforehand, or the worker sits out its ten seconds.
    tandro::worker_entry launch_from_a_thread_that_ends(bool after_the_worker) {
        tandro::worker_entry worker;
        std::thread launching([&] {
            launcher = ::GetCurrentThreadId();
            HANDLE g = go.get();
            worker = tandro::launch([g] { ::WaitForSingleObject(g, 10000); },
                                    tandro::in_caller_thread([this](unsigned int) {
                                        ran_on = ::GetCurrentThreadId();
                                        ++reports;
                                    }));
            if (after_the_worker) ::WaitForSingleObject(worker.thread.get(), 10000);
        });
        // The join also makes the plain writes to worker and launcher visible to the test's
        // thread.
        launching.join();
        return worker;
    }
};

TEST_F(EndedCaller, TheWorkerRunsTheReportWhenTheLauncherHasEnded) {
    tandro::worker_entry worker = launch_from_a_thread_that_ends(false);
    // Nothing may have run yet: the worker is still waiting for go.
    EXPECT_EQ(reports.load(), 0);
    ::SetEvent(go.get());
    ASSERT_EQ(::WaitForSingleObject(worker.thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(reports.load(), 1);
    // With the launching thread gone, the worker's own thread is the one that must have run the
    // report.
    EXPECT_EQ(ran_on.load(), worker.thread_id);
}

TEST_F(EndedCaller, AReportHandedOverRunsOnTheLauncherAsItEnds) {
    ::SetEvent(go.get());
    tandro::worker_entry worker = launch_from_a_thread_that_ends(true);
    // No wait is needed: the launching thread has been joined, so a report run as it ended has
    // already been counted.
    EXPECT_EQ(reports.load(), 1);
    EXPECT_EQ(ran_on.load(), launcher);
}

} // namespace
