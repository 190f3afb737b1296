// The space bar and BM_CLICK: a press and release through the keyboard, or simulated, click
// the button as the mouse does; losing the focus mid-press takes the click away.
#include "button_fixture.h"

namespace button_test {
namespace {

TEST_F(ButtonTest, SpaceDownPushesAndSpaceUpClicks) {
    const HWND button = make(BS_PUSHBUTTON);
    SetFocus(button);
    screen.keyboard().press(VK_SPACE);
    EXPECT_TRUE(pushed(button));
    screen.keyboard().press(VK_SPACE); // the key repeats while held
    EXPECT_EQ(log.count(100, BN_CLICKED), 0);
    screen.keyboard().release(VK_SPACE);
    EXPECT_FALSE(pushed(button));
    EXPECT_EQ(log.count(100, BN_CLICKED), 1);
}

TEST_F(ButtonTest, SpaceReleasedAfterTheFocusMovedIsNoClick) {
    const HWND other = make(BS_PUSHBUTTON, "Other", {20, 80, 120, 110}, 101);
    const HWND button = make(BS_PUSHBUTTON);
    SetFocus(button);
    screen.keyboard().press(VK_SPACE);
    SetFocus(other);
    EXPECT_FALSE(pushed(button));
    screen.keyboard().release(VK_SPACE);
    EXPECT_EQ(log.count(100, BN_CLICKED), 0);
    EXPECT_EQ(log.count(101, BN_CLICKED), 0);
}

TEST_F(ButtonTest, OtherKeysDoNotPress) {
    const HWND button = make(BS_PUSHBUTTON);
    SetFocus(button);
    screen.keyboard().tap(VK_RETURN);
    screen.keyboard().tap('A');
    EXPECT_FALSE(pushed(button));
    EXPECT_TRUE(log.notices.empty());
}

// BM_CLICK goes through the button's own mouse messages, so a subclass that watches them
// sees the click too.
WNDPROC original_procedure = nullptr;
std::vector<UINT> seen;

LRESULT CALLBACK watching_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == BM_SETSTATE) seen.push_back(message);
    return CallWindowProcA(original_procedure, window, message, wparam, lparam);
}

TEST_F(ButtonTest, BmClickIsAPressAndReleaseThroughTheButtonsMessages) {
    const HWND button = make(BS_AUTOCHECKBOX);
    seen.clear();
    original_procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watching_procedure)));
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_LBUTTONDOWN, BM_SETSTATE, WM_LBUTTONUP, BM_SETSTATE}));
    EXPECT_EQ(check(button), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(log.count(100, BN_CLICKED), 1);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(pushed(button));
}

TEST_F(ButtonTest, NotifyStyleReportsFocusChanges) {
    const HWND plain = make(BS_PUSHBUTTON, "Plain", {20, 80, 120, 110}, 101);
    const HWND notifying = make(BS_PUSHBUTTON | BS_NOTIFY);
    SetFocus(notifying);
    SetFocus(plain);
    SetFocus(notifying);
    EXPECT_EQ(log.codes(100), (std::vector<int>{BN_SETFOCUS, BN_KILLFOCUS, BN_SETFOCUS}));
    EXPECT_TRUE(log.codes(101).empty());
    EXPECT_TRUE(button_state(notifying) & BST_FOCUS);
    EXPECT_FALSE(button_state(plain) & BST_FOCUS);
}

} // namespace
} // namespace button_test
