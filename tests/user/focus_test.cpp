// Focus, activation, enabling and capture, with the messages each sends and their order.
#include <thread>

#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

// These tests change focus, activation, enabling or capture and compare the logged messages with
// the exact order expected. The usual course is to create logged windows, bring them into a known
// state, clear the log, make one call and read the log back. Sequences across several windows are
// compared as window and message pairs, while a single window's messages are compared alone.
// Focus, active window and capture are kept per thread, so on_fresh_thread gives a test a start
// without any of them.
class Focus : public ::testing::Test {
protected:
    void SetUp() override { MessageLog::instance().clear(); }
    MessageLog& log = MessageLog::instance();
};

using Step = std::pair<HWND, UINT>;

const std::vector<UINT> focus_messages{WM_SETFOCUS, WM_KILLFOCUS};
// The filter keeps the comparison to these four; showing a window sends many others that have no
// part in the order checked.
const std::vector<UINT> activation_messages{WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS};

LPARAM wparam_of(const std::vector<LoggedMessage>& log, HWND window, UINT message) {
    // Returns the first match. A missing message gives -1, not 0, because 0 is a real value here:
    // a null window or WA_INACTIVE.
    for (const LoggedMessage& m : log)
        if (m.window == window && m.message == message) return static_cast<LPARAM>(m.wparam);
    return -1;
}

TEST_F(Focus, MovesWithKillFocusToTheOldThenSetFocusToTheNew) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE);
        const HWND a = create_logged(WS_CHILD | WS_VISIBLE, top);
        const HWND b = create_logged(WS_CHILD | WS_VISIBLE, top);
        SetFocus(a);
        // Creating the windows and the first SetFocus logged messages of their own, which would
        // spoil the exact comparison.
        log.clear();
        EXPECT_EQ(SetFocus(b), a);
        EXPECT_EQ(log.sequence(focus_messages), (std::vector<Step>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
        const auto messages = log.all();
        // The two messages name each other's window: the one losing the focus is told who gets it,
        // the one gaining it who had it.
        EXPECT_EQ(wparam_of(messages, a, WM_KILLFOCUS), reinterpret_cast<LPARAM>(b));
        EXPECT_EQ(wparam_of(messages, b, WM_SETFOCUS), reinterpret_cast<LPARAM>(a));
        log.clear();
        EXPECT_EQ(SetFocus(b), b); // already there: nothing sent
        EXPECT_TRUE(log.sequence(focus_messages).empty());
        // A null window takes the focus away altogether: the old holder is told, and there is no
        // new one to receive WM_SETFOCUS.
        EXPECT_EQ(SetFocus(nullptr), b);
        EXPECT_EQ(GetFocus(), nullptr);
        EXPECT_EQ(log.sequence(focus_messages), (std::vector<Step>{{b, WM_KILLFOCUS}}));
        DestroyWindow(top);
    });
}

TEST_F(Focus, DisabledWindowsAndOtherThreadsWindowsCannotTakeIt) {
    HWND foreign = nullptr;
    // Manual reset: once set it stays set, so it does not matter whether the other thread is
    // already waiting.
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread other([&] {
        foreign = create_logged(WS_POPUP | WS_VISIBLE);
        // Set after the handle is stored, so the main thread, which waits for it, reads a finished
        // value.
        SetEvent(made);
        MSG msg;
        // Wakes for the event or for input. The inner loop serves the window meanwhile, so calls
        // from the test's thread that send to it do not hang.
        while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        // A window can be destroyed only by the thread that created it.
        DestroyWindow(foreign);
    });
    WaitForSingleObject(made, 10000);
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE);
        const HWND disabled = create_logged(WS_CHILD | WS_VISIBLE | WS_DISABLED, top);
        const HWND inside = create_logged(WS_CHILD | WS_VISIBLE, disabled);
        SetFocus(top);
        EXPECT_EQ(SetFocus(disabled), nullptr);
        // This window is itself enabled; its disabled parent is what keeps the focus away.
        EXPECT_EQ(SetFocus(inside), nullptr);
        EXPECT_EQ(SetFocus(foreign), nullptr);
        // The refused calls must also leave the focus where it was.
        EXPECT_EQ(GetFocus(), top);
        DestroyWindow(top);
    });
    SetEvent(done);
    // Joined before the handles are closed, because the thread waits on one of them until it ends.
    other.join();
    CloseHandle(done);
    CloseHandle(made);
}

TEST_F(Focus, ShowingATopLevelWindowActivatesIt) {
    on_fresh_thread([&] {
        const HWND first = create_logged(WS_POPUP | WS_VISIBLE);
        EXPECT_EQ(GetActiveWindow(), first);
        EXPECT_EQ(GetFocus(), first); // DefWindowProc's WM_ACTIVATE takes the focus
        log.clear();
        const HWND second = create_logged(WS_POPUP | WS_VISIBLE);
        // The old window is deactivated before the new one is activated. The focus moves last, as
        // a result of the new window's WM_ACTIVATE.
        EXPECT_EQ(log.sequence(activation_messages),
                  (std::vector<Step>{{first, WM_NCACTIVATE}, {first, WM_ACTIVATE},
                                     {second, WM_NCACTIVATE}, {second, WM_ACTIVATE},
                                     {first, WM_KILLFOCUS}, {second, WM_SETFOCUS}}));
        const auto messages = log.all();
        // The low word is the new state and the high word tells whether the window is minimised, 0
        // here.
        EXPECT_EQ(wparam_of(messages, first, WM_ACTIVATE), MAKEWPARAM(WA_INACTIVE, 0));
        EXPECT_EQ(wparam_of(messages, second, WM_ACTIVATE), MAKEWPARAM(WA_ACTIVE, 0));
        EXPECT_EQ(GetForegroundWindow(), second);
        // A child is never activated.
        log.clear();
        const HWND child = create_logged(WS_CHILD | WS_VISIBLE, second);
        EXPECT_TRUE(log.of(child, {WM_ACTIVATE, WM_NCACTIVATE}).empty());
        EXPECT_EQ(GetActiveWindow(), second);
        DestroyWindow(second);
        DestroyWindow(first);
    });
}

TEST_F(Focus, HidingOrDestroyingTheActiveWindowActivatesItsOwner) {
    on_fresh_thread([&] {
        const HWND owner = create_logged(WS_POPUP | WS_VISIBLE);
        // For a popup the parent argument names an owner: the window stays top-level and can be
        // active itself.
        const HWND owned = create_logged(WS_POPUP | WS_VISIBLE, owner);
        ASSERT_EQ(GetActiveWindow(), owned);
        ShowWindow(owned, SW_HIDE);
        EXPECT_EQ(GetActiveWindow(), owner);
        ShowWindow(owned, SW_SHOW);
        // Showing it again hands activation back, so the destroy below also starts from an active
        // window.
        EXPECT_EQ(GetActiveWindow(), owned);
        DestroyWindow(owned);
        EXPECT_EQ(GetActiveWindow(), owner);
        EXPECT_EQ(GetFocus(), owner);
        DestroyWindow(owner);
        EXPECT_EQ(GetActiveWindow(), nullptr);
        EXPECT_EQ(GetFocus(), nullptr);
    });
}

TEST_F(Focus, EnableWindowReportsThePreviousStateAndCancelsModesFirst) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE);
        const HWND button = create_logged(WS_CHILD | WS_VISIBLE, top);
        SetFocus(button);
        SetCapture(button);
        log.clear();
        // The result is the earlier disabled state, not success: FALSE says that the window was
        // enabled.
        EXPECT_FALSE(EnableWindow(button, FALSE)); // was enabled
        // The window gives up its modes while still enabled: WM_CANCELMODE leads to the loss of
        // capture, then the focus goes, and WM_ENABLE comes last.
        EXPECT_EQ(log.of(button, {WM_CANCELMODE, WM_CAPTURECHANGED, WM_KILLFOCUS, WM_ENABLE}),
                  (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED, WM_KILLFOCUS, WM_ENABLE}));
        EXPECT_EQ(GetFocus(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(IsWindowEnabled(button));
        log.clear();
        EXPECT_TRUE(EnableWindow(button, FALSE)); // no change: nothing sent
        EXPECT_TRUE(log.of(button).empty());
        EXPECT_TRUE(EnableWindow(button, TRUE));
        // Enabling gives nothing back: there is no WM_SETFOCUS, so a caller who wants the focus
        // there must set it again.
        EXPECT_EQ(log.of(button), std::vector<UINT>{WM_ENABLE});
        DestroyWindow(top);
    });
}

TEST_F(Focus, CaptureGoesToOneWindowAndTheLoserIsTold) {
    on_fresh_thread([&] {
        const HWND a = create_logged(WS_POPUP);
        const HWND b = create_logged(WS_POPUP);
        EXPECT_EQ(SetCapture(a), nullptr);
        log.clear();
        EXPECT_EQ(SetCapture(b), a);
        EXPECT_EQ(log.of(a), std::vector<UINT>{WM_CAPTURECHANGED});
        EXPECT_EQ(GetCapture(), b);
        // Capture belongs to the thread that set it, so another thread sees none although b holds
        // it here. The join keeps the check inside that time.
        std::thread([] { EXPECT_EQ(GetCapture(), nullptr); }).join();
        log.clear();
        EXPECT_TRUE(ReleaseCapture());
        EXPECT_EQ(log.of(b), std::vector<UINT>{WM_CAPTURECHANGED});
        EXPECT_EQ(GetCapture(), nullptr);
        SetCapture(a);
        // Destroying the holder must release the capture too, or it would name a window that is
        // gone.
        DestroyWindow(a);
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(b);
    });
}

} // namespace
