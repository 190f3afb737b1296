// A window's fields and relations: window longs, text, class data, the tree and look-ups.
#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

// The log is one instance shared by all tests, so it is emptied before each of these; otherwise
// messages recorded earlier would still be in it.
class WindowState : public ::testing::Test {
protected:
    void SetUp() override { MessageLog::instance().clear(); }
    MessageLog& log = MessageLog::instance();
};

// WM_USER returns twice its wParam, a result that shows this procedure ran; every other message
// gets the default handling.
LRESULT CALLBACK doubling_procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER) return static_cast<LRESULT>(wp * 2);
    return DefWindowProcA(w, m, wp, lp);
}

TEST_F(WindowState, WindowLongsReadAndWriteTheirFields) {
    on_fresh_thread([&] {
        const HWND parent = create_logged(WS_POPUP);
        const HWND child = create_logged(WS_CHILD | WS_TABSTOP, parent, {0, 0, 5, 5}, WS_EX_STATICEDGE, 12);
        EXPECT_EQ(GetWindowLongA(child, GWL_ID), 12);
        EXPECT_EQ(GetDlgCtrlID(child), 12);
        EXPECT_EQ(GetDlgItem(parent, 12), child);
        EXPECT_EQ(GetWindowLongA(child, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_TABSTOP));
        EXPECT_EQ(GetWindowLongA(child, GWL_EXSTYLE), static_cast<LONG>(WS_EX_STATICEDGE));
        // The setter returns the previous value, which is 0 here because nothing has been stored
        // in the field yet.
        EXPECT_EQ(SetWindowLongPtrA(child, GWLP_USERDATA, 77), 0);
        EXPECT_EQ(GetWindowLongPtrA(child, GWLP_USERDATA), 77);
        EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrA(child, GWLP_HWNDPARENT)), parent);
        // Extra bytes: in range they hold values, past the end they fail.
        EXPECT_EQ(SetWindowLongPtrA(child, 8, 0x1234), 0);
        EXPECT_EQ(GetWindowLongPtrA(child, 8), 0x1234);
        // A return of 0 could also be a stored value, so the last error has to tell the two apart
        // and is reset first. With 8-byte values, offset 8 covers bytes 8 to 15, while offset 9
        // would need byte 16.
        SetLastError(0);
        EXPECT_EQ(GetWindowLongPtrA(child, 9), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
        EXPECT_EQ(GetWindowLongA(child, -100), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
        DestroyWindow(parent);
    });
}

TEST_F(WindowState, StyleChangesAreAnnouncedAndMayBeAmended) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP);
        // Drops the messages sent during creation, so that the exact list compared below holds
        // just those of the style change.
        log.clear();
        log.set_answer([](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
            // The lParam points at the sender's STYLESTRUCT, so a bit added here, before the
            // change is made, ends up in the stored style.
            if (m == WM_STYLECHANGING) reinterpret_cast<STYLESTRUCT*>(l)->styleNew |= WS_GROUP;
            return std::nullopt;
        });
        // The return value is the style before the change; neither WS_BORDER nor the WS_GROUP
        // added by the answer shows in it.
        EXPECT_EQ(SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_BORDER)),
                  static_cast<LONG>(WS_POPUP));
        EXPECT_EQ(log.of(window), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
        EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), static_cast<LONG>(WS_POPUP | WS_BORDER | WS_GROUP));
        DestroyWindow(window);
    });
}

TEST_F(WindowState, SubclassingReplacesTheProcedure) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP);
        const auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&doubling_procedure)));
        EXPECT_NE(previous, nullptr);
        EXPECT_EQ(SendMessageA(window, WM_USER, 21, 0), 42);
        // The old procedure stays callable through the saved pointer even though the window no
        // longer uses it.
        EXPECT_EQ(CallWindowProcA(previous, window, WM_GETTEXTLENGTH, 0, 0), 6); // "logged"
        DestroyWindow(window);
    });
}

TEST_F(WindowState, TextAndClassName) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP);
        char buffer[16];
        EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 6);
        EXPECT_STREQ(buffer, "logged");
        EXPECT_TRUE(SetWindowTextA(window, "a longer title"));
        EXPECT_EQ(GetWindowTextLengthA(window), 14);
        // The size counts the terminating zero, so 5 leaves room for 4 of the 14 characters.
        EXPECT_EQ(GetWindowTextA(window, buffer, 5), 4); // truncated, NUL-terminated
        EXPECT_STREQ(buffer, "a lo");
        EXPECT_EQ(GetClassNameA(window, buffer, sizeof buffer), 10);
        EXPECT_STREQ(buffer, "TestLogged");
        // The class name is matched without regard to case; with a null class, as below, the title
        // alone decides.
        EXPECT_EQ(FindWindowA("testlogged", "a longer title"), window);
        EXPECT_EQ(FindWindowA(nullptr, "no such title"), nullptr);
        DestroyWindow(window);
    });
}

TEST_F(WindowState, ChildrenKeepCreationOrderAndParentsAndOwnersAreTold) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE);
        const HWND a = create_logged(WS_CHILD | WS_VISIBLE, top);
        const HWND b = create_logged(WS_CHILD, top);
        const HWND a1 = create_logged(WS_CHILD, a);
        const HWND owned_popup = create_logged(WS_POPUP, a); // owner becomes a's top level
        const HWND owned_overlapped = create_logged(WS_OVERLAPPED, top);
        EXPECT_EQ(GetWindow(top, GW_CHILD), a);
        EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
        EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
        EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
        EXPECT_EQ(GetParent(a1), a);
        EXPECT_EQ(GetParent(owned_popup), top);
        EXPECT_EQ(GetParent(owned_overlapped), nullptr); // owned, but not a popup
        EXPECT_EQ(GetWindow(owned_overlapped, GW_OWNER), top);
        EXPECT_EQ(GetAncestor(a1, GA_ROOT), top);
        EXPECT_EQ(GetAncestor(a1, GA_PARENT), a);
        EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
        EXPECT_EQ(GetAncestor(owned_popup, GA_ROOTOWNER), top);
        EXPECT_TRUE(IsChild(top, a1));
        // Ownership is not parenthood: the popup is owned by top but is not its descendant.
        EXPECT_FALSE(IsChild(top, owned_popup));
        EXPECT_TRUE(IsWindowVisible(a));
        EXPECT_FALSE(IsWindowVisible(a1)); // its own style is not visible
        std::vector<HWND> seen;
        EnumChildWindows(top, [](HWND w, LPARAM l) {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(w);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&seen));
        // A child's own descendants come before its next sibling, hence a1 stands between a and b.
        EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));
        std::vector<HWND> mine;
        EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM l) {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(w);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&mine));
        // Only top-level windows count: top and the two it owns. The number holds only while no
        // other such window lives on this thread.
        EXPECT_EQ(mine.size(), 3u);
        DestroyWindow(top);
        EXPECT_FALSE(IsWindow(owned_popup));
    });
}

} // namespace

namespace {

TEST(WindowTimers, ReachTheirWindowAndDieWithIt) {
    on_fresh_thread([] {
        const HWND window = create_logged(WS_POPUP);
        EXPECT_EQ(SetTimer(window, 42, 10, nullptr), 42u);
        MSG msg;
        // Blocks until the 10 ms timer is due. A failure has to stop the test here, since msg
        // would hold nothing to compare.
        ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(msg.hwnd, window);
        EXPECT_EQ(msg.wParam, 42u);
        // Setting it again restarts it; a window filter for another window does not take it.
        SetTimer(window, 42, 10, nullptr);
        // Longer than the 10 ms period, so the timer is due before the peeks that follow.
        Sleep(30);
        const HWND other = create_logged(WS_POPUP);
        EXPECT_FALSE(PeekMessageA(&msg, other, WM_TIMER, WM_TIMER, PM_REMOVE));
        // PM_NOREMOVE leaves the tick pending, so finding none after DestroyWindow shows that
        // destruction dropped it, not that this peek had taken it.
        EXPECT_TRUE(PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_NOREMOVE));
        DestroyWindow(window);
        Sleep(30);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
        EXPECT_FALSE(KillTimer(window, 42));
        DestroyWindow(other);
    });
}

} // namespace
