// The BUTTON class driven by real input: click and no-click cases, pushed state while the
// button is held, owner-drawn states, double clicks, the keyboard, check boxes and radios.
#include <gtest/gtest.h>

#include <platform/win32/button.h>
#include <platform/win32/dialog.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

// These tests put a real button in a logged parent, drive it mostly with injected input and check
// what the parent was told and what state the button reports. Input made by SendInput and
// SetCursorPos takes effect only when messages are dispatched, so the helpers pump after each
// step. The log is shared by the whole process and is cleared before each test. Windows are
// created and pumped inside on_fresh_thread, since a thread can take messages only for its own
// windows.
class Button : public ::testing::Test {
protected:
    void SetUp() override {
        MessageLog::instance().clear();
        // The button state outlives a test, and a press here would mean nothing if the mouse were
        // already down.
        mouse(MOUSEEVENTF_LEFTUP);
    }
    // A failed ASSERT leaves the test body early, perhaps between press and release, so the mouse
    // is let go here as well.
    void TearDown() override { mouse(MOUSEEVENTF_LEFTUP); }
    MessageLog& log = MessageLog::instance();

    static void mouse(DWORD flags) {
        // No coordinates are given, so the event happens wherever the cursor is; move_to has to
        // come first.
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
    static void move_to(POINT p) {
        SetCursorPos(p.x, p.y);
        // Dispatching now lets the button see this move before the next input arrives.
        pump();
    }
    static void press() {
        mouse(MOUSEEVENTF_LEFTDOWN);
        pump();
    }
    static void release() {
        mouse(MOUSEEVENTF_LEFTUP);
        pump();
    }
    static void key(WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        // Zero flags mean key down. A caller has to send the matching up itself, or the key stays
        // held.
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &input, sizeof input);
        pump();
    }
    static void pump() {
        MSG msg;
        // PeekMessageA does not block, so this returns once the queue is empty, including what the
        // handlers posted meanwhile.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    // The notification codes the parent got from the button with this id.
    std::vector<WORD> notifications(HWND parent, int id) const {
        std::vector<WORD> codes;
        // WM_COMMAND packs two values into wparam: the control's id in the low word and the
        // notification code in the high word. Codes are returned in the order they arrived, and
        // other controls' codes are left out.
        for (const LoggedMessage& m : log.all())
            if (m.window == parent && m.message == WM_COMMAND && LOWORD(m.wparam) == id)
                codes.push_back(HIWORD(m.wparam));
        return codes;
    }

    HWND make_parent() {
        // A popup without a frame has its client area start at the window's corner, so child
        // positions are simply offset by 200.
        return create_logged(WS_POPUP | WS_VISIBLE, nullptr, {200, 200, 400, 400}, 0, 0,
                             MessageLog::painted_class());
    }
    static HWND make_button(HWND parent, DWORD type, int id = 7) {
        // For a child window the menu argument carries the control's id, which comes back in
        // WM_COMMAND.
        return CreateWindowExA(0, "Button", "Go", WS_CHILD | WS_VISIBLE | type, 10, 10, 80, 30, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
};

// 200 for the parent, 10 for the button's place in it and half its size of 80 by 30: x = 200 + 10
// + 40 = 250, y = 200 + 10 + 15 = 225.
constexpr POINT centre{250, 225};   // the button's middle on the screen
constexpr POINT outside{350, 350};  // over the parent, off the button

TEST_F(Button, ReleaseInsideClicksOnce) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        const HWND button = make_button(parent, BS_PUSHBUTTON);
        pump();
        move_to(centre);
        press();
        // The pushed bit is read while the mouse is still down; after the release it must be gone
        // again.
        EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
        EXPECT_EQ(GetFocus(), button);
        release();
        // Comparing the whole list shows that one click came and no other notification with it.
        EXPECT_EQ(notifications(parent, 7), std::vector<WORD>{BN_CLICKED});
        EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
        DestroyWindow(parent);
    });
}

TEST_F(Button, ReleaseOutsideIsNoClickAndComingBackPushesAgain) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        const HWND button = make_button(parent, BS_PUSHBUTTON);
        pump();
        move_to(centre);
        press();
        move_to(outside);
        // A pressed button holds the mouse capture, so it still hears of moves beyond its edge and
        // can drop its pushed look there and take it up again.
        EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
        move_to(centre);
        EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
        move_to(outside);
        // What counts is where the mouse is let go, not where it was pressed.
        release();
        EXPECT_TRUE(notifications(parent, 7).empty());
        DestroyWindow(parent);
    });
}

TEST_F(Button, OwnerDrawnButtonIsDrawnWithItsStates) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        std::vector<std::pair<UINT, UINT>> drawn; // action, state
        log.set_answer([&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
            // An empty optional means this handler has no answer of its own; just the draw request
            // is taken over here.
            if (m != WM_DRAWITEM) return std::nullopt;
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            EXPECT_EQ(item->CtlType, static_cast<UINT>(ODT_BUTTON));
            // The item rectangle is in the button's own coordinates, so its right edge is the
            // width, 80, wherever the button stands.
            EXPECT_EQ(item->rcItem.right, 80);
            drawn.emplace_back(item->itemAction, item->itemState);
            return TRUE;
        });
        const HWND button = make_button(parent, BS_OWNERDRAW);
        pump();
        // ASSERT, because back() on an empty vector is undefined.
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back().first, static_cast<UINT>(ODA_DRAWENTIRE));
        // Drops the first full draw, so that what follows comes from the press alone.
        drawn.clear();
        move_to(centre);
        press();
        // The press both gives the button the focus and pushes it, with a draw for each; the last
        // one is the selection and carries both states.
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_EQ(drawn.back().first, static_cast<UINT>(ODA_SELECT));
        // Masked to the two states of interest, since other bits may be set as well.
        EXPECT_EQ(drawn.back().second & (ODS_SELECTED | ODS_FOCUS), static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
        release();
        EXPECT_FALSE(drawn.back().second & ODS_SELECTED);
        EnableWindow(button, FALSE);
        // Asks for a fresh draw in any case, so the last entry is sure to show the disabled state.
        InvalidateRect(button, nullptr, TRUE);
        pump();
        EXPECT_TRUE(drawn.back().second & ODS_DISABLED);
        DestroyWindow(parent);
    });
}

TEST_F(Button, DoubleClickOnOwnerDrawGivesDoubleClickAndNoSecondClick) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        make_button(parent, BS_OWNERDRAW);
        pump();
        move_to(centre);
        press();
        release();
        press();
        release();
        // The second press falls within the double-click time at the same spot and is reported as
        // BN_DBLCLK; the release after it adds no further BN_CLICKED.
        EXPECT_EQ(notifications(parent, 7), (std::vector<WORD>{BN_CLICKED, BN_DBLCLK}));
        DestroyWindow(parent);
    });
}

TEST_F(Button, PushButtonsCountADoubleClickAsTwoClicks) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        make_button(parent, BS_PUSHBUTTON);
        pump();
        move_to(centre);
        for (int i = 0; i < 2; ++i) {
            press();
            release();
        }
        // The same input as for the owner-drawn button, yet the second press acts as an ordinary
        // one here, so fast clicking loses nothing.
        EXPECT_EQ(notifications(parent, 7), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
        DestroyWindow(parent);
    });
}

TEST_F(Button, SpaceBarClicksTheFocusedButton) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        const HWND button = make_button(parent, BS_PUSHBUTTON);
        // Keys go to the window with the focus, and no mouse press has given it to the button.
        SetFocus(button);
        pump();
        key(VK_SPACE, false);
        EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
        key(VK_SPACE, true);
        // The space bar pushes on the way down and clicks on the way up, so this check has to
        // follow the key's release.
        EXPECT_EQ(notifications(parent, 7), std::vector<WORD>{BN_CLICKED});
        DestroyWindow(parent);
    });
}

TEST_F(Button, DisabledButtonGetsNoClick) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        const HWND button = make_button(parent, BS_PUSHBUTTON);
        EnableWindow(button, FALSE);
        pump();
        // The cursor is over the button, but mouse input passes a disabled child by.
        move_to(centre);
        press();
        release();
        EXPECT_TRUE(notifications(parent, 7).empty());
        DestroyWindow(parent);
    });
}

TEST_F(Button, AutomaticChecksAndRadios) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        const HWND check = make_button(parent, BS_AUTOCHECKBOX, 1);
        const HWND push = make_button(parent, BS_PUSHBUTTON, 2);
        // WS_GROUP opens a new group here. The second radio follows without that style and so
        // belongs to the same group, while the check box and push button made earlier stay
        // outside.
        const HWND first = CreateWindowExA(0, "Button", "A", WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, 0, 100, 50,
                                           20, parent, reinterpret_cast<HMENU>(3), nullptr, nullptr);
        const HWND second = CreateWindowExA(0, "Button", "B", WS_CHILD | BS_AUTORADIOBUTTON, 0, 120, 50, 20,
                                            parent, reinterpret_cast<HMENU>(4), nullptr, nullptr);
        // BM_CLICK acts as a press and release without using the cursor. The first one checks the
        // box and the second clears it.
        SendMessageA(check, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
        SendMessageA(check, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), 0); // push buttons ignore checks
        SendMessageA(first, BM_CLICK, 0, 0);
        SendMessageA(second, BM_CLICK, 0, 0);
        // Nothing unchecked the first radio directly: the click on the second one did, through the
        // group.
        EXPECT_EQ(SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
        // Dialogs tell their default button by this answer, so it has to follow the style when
        // BM_SETSTYLE changes it.
        EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
        SendMessageA(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
        DestroyWindow(parent);
    });
}

TEST_F(Button, OwnerDrawnButtonErasesWithTheParentsButtonBrush) {
    on_fresh_thread([&] {
        const HWND parent = make_parent();
        const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        HBRUSH answer = green;
        // The handler captures the brush variable by reference, so assigning to it later changes
        // the answer without a new handler.
        log.set_answer([&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_CTLCOLORBTN) return reinterpret_cast<LRESULT>(answer);
            if (m == WM_DRAWITEM) return TRUE; // draws nothing itself
            return std::nullopt;
        });
        const HWND button = make_button(parent, BS_OWNERDRAW);
        pump();
        HDC dc = GetDC(button);
        // The draw handler paints nothing, so a green pixel can come only from erasing with the
        // parent's brush.
        EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 255, 0));
        ReleaseDC(button, dc);
        // A null brush fills nothing, so what the parent painted below stays visible. As a stock
        // object it needs no deleting.
        answer = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        InvalidateRect(parent, nullptr, TRUE); // the parent paints white over the button too
        pump();
        dc = GetDC(button);
        EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255)); // nothing erased it
        ReleaseDC(button, dc);
        DestroyWindow(parent);
        // Deleted after the windows are gone, so nothing can still ask to erase with it.
        DeleteObject(green);
    });
}

} // namespace
