// The hover button under a person's mouse and keyboard: hover, clicks, check-box mode, the
// drop menu, the link, the sounds, the tooltip and the cursor.
#include "controls/hover_fixture.h"
#include "support/temp_file.h"

#include <functional>
#include <string>

using namespace hover_test;

namespace {

// Copies a resource out of the program's own module. A resource that is not found ends in a null
// pointer and gives an empty vector.
std::vector<std::uint8_t> ResourceBytes(UINT id, LPCSTR type) {
    const HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    const auto* p = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, hRes)));
    return p ? std::vector<std::uint8_t>(p, p + SizeofResource(nullptr, hRes)) : std::vector<std::uint8_t>{};
}

// The click sound as a file of its own.
test_support::TempFile click_wave() {
    return test_support::TempFile("hover_test", ".wav", ResourceBytes(IDR_CLICK, "WAVE"));
}

// The small second move stays inside the button and must not play the sound again: one sound is
// expected after the first entry, two after the second. The end of a hover is waited for, as it
// need not be noticed at the moment the mouse leaves.
TEST_F(HoverTest, HoverStartsOncePerEntryWithOneSoundAndEndsOnLeaving) {
    const test_support::TempFile wave = click_wave();
    TestButton& b = attach(IDC_PUSH);
    // The third argument picks the hover sound (FALSE) or the click sound (TRUE), the last one
    // asynchronous play.
    b.SetSound(wave.path(), nullptr, FALSE, TRUE);
    for (int entry = 1; entry <= 2; ++entry) {
        hover();
        screen.mouse().move_to(window().centre() + Offset{3, 1});
        EXPECT_TRUE(b.m_bHover);
        ASSERT_EQ(screen.sounds().size(), static_cast<size_t>(entry));
        screen.mouse().move_to(away());
        EXPECT_TRUE(screen.wait_until([&] { return !b.m_bHover; }));
    }
    EXPECT_EQ(screen.sounds()[0].wave, wave.bytes());
    EXPECT_TRUE(screen.sounds()[0].async);
}

// Every way a hover ends while the mouse stays on the button.
struct EndCase {
    const char* name;
    std::function<void(HoverTest&, TestButton&, Screen&)> end;
};

class HoverEnds : public HoverTest, public ::testing::WithParamInterface<EndCase> {};

// The button takes the focus first, so the focus_loss case has a focus to lose when Tab is
// pressed. The assertion before the end step proves that the hover was on; without it, a button
// that never became hot would pass.
TEST_P(HoverEnds, WithTheMouseStillOver) {
    TestButton& b = attach(IDC_PUSH);
    b.SetFocus();
    hover();
    ASSERT_TRUE(b.m_bHover);
    GetParam().end(*this, b, screen);
    screen.pump();
    EXPECT_FALSE(b.m_bHover);
}

INSTANTIATE_TEST_SUITE_P(
    All, HoverEnds,
    ::testing::Values(EndCase{"focus_loss", [](HoverTest&, TestButton&, Screen& s) { s.keyboard().tap(VK_TAB); }},
                      EndCase{"disable", [](HoverTest&, TestButton& b, Screen&) { b.EnableWindow(FALSE); }},
                      EndCase{"cancel_mode", [](HoverTest&, TestButton& b, Screen&) { b.SendMessage(WM_CANCELMODE); }},
                      EndCase{"deactivation", [](HoverTest&, TestButton& b, Screen&) {
                                  // Sent straight to the button, so the case needs no second
                                  // window to take the activation.
                                  b.SendMessage(WM_ACTIVATE, WA_INACTIVE);
                              }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(HoverTest, DraggingOntoTheButtonOrANonFlatButtonDoesNotMakeItHot) {
    TestButton& b = attach(IDC_PUSH);
    screen.mouse().press_at(away());
    hover();
    EXPECT_FALSE(b.m_bHover);
    // Lets go and leaves, so the second half begins with the mouse button up and a fresh entry.
    // Otherwise the held button alone could keep the hover off and hide the effect of the non-flat
    // look.
    screen.mouse().release();
    screen.mouse().move_to(away());

    b.SetFlatLook(FALSE, TRUE);
    hover();
    EXPECT_FALSE(b.m_bHover);
}

// Leaves the thread with no active window: a popup of its own takes the activation and
// closes while the dialog cannot take it back.
void DeactivateApplication(CWnd& dialog) {
    // The popup has no owner, so closing it does not hand the activation to the dialog as an
    // owner.
    const HWND hPopup = CreateWindowExA(0, "BUTTON", "Popup", WS_POPUP | WS_VISIBLE, 600, 500, 80, 30, nullptr,
                                        nullptr, nullptr, nullptr);
    SetActiveWindow(hPopup);
    // Disabled only while the popup is destroyed, since the system then looks for another window
    // to activate and passes over disabled ones. Enabling it again does not activate it.
    dialog.EnableWindow(FALSE);
    DestroyWindow(hPopup);
    dialog.EnableWindow(TRUE);
}

TEST_F(HoverTest, TrackInactiveDecidesWhetherAnInactiveApplicationHovers) {
    TestButton& b = attach(IDC_PUSH);
    DeactivateApplication(dialog);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    b.SetTrackInactive(FALSE);
    hover();
    EXPECT_FALSE(b.m_bHover);
    // The mouse has to leave between the two halves, because the setting is tried on a new entry.
    screen.mouse().move_to(away());
    b.SetTrackInactive(TRUE);
    hover();
    EXPECT_TRUE(b.m_bHover);
}

// The button handles clicks itself, yet the dialog must still receive exactly one BN_CLICKED, and
// the click must move the focus to the button.
TEST_F(HoverTest, ClickReachesTheParentToo) {
    TestButton& b = attach(IDC_PUSH);
    screen.mouse().click_at(window().centre());
    EXPECT_EQ(dialog.count(IDC_PUSH, BN_CLICKED), 1);
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), b.GetSafeHwnd());
}

TEST_F(HoverTest, CheckBoxClicksToggleAndADoubleClickIsTwoClicks) {
    TestButton& b = attach(IDC_CHECK);
    screen.mouse().click_at(window().centre());
    EXPECT_TRUE(b.IsChecked());
    // The offset keeps this click from being joined with the previous one into a double click.
    screen.mouse().click_at(window().centre() + Offset{20, 0});
    EXPECT_FALSE(b.IsChecked());
    screen.mouse().move_to(away());
    // Starts unchecked, so two toggles end unchecked again. With the two single clicks before it,
    // that makes the 4 BN_CLICKED expected below and no BN_DOUBLECLICKED.
    screen.mouse().double_click_at(window().centre());
    EXPECT_FALSE(b.IsChecked());
    EXPECT_EQ(dialog.count(IDC_CHECK, BN_CLICKED), 4);
    EXPECT_EQ(dialog.count(IDC_CHECK, BN_DOUBLECLICKED), 0);
}

// Waits for a visible window of the system's menu class. If none appears in time the result is an
// empty Window, which callers must test before use.
Window OpenMenu(Screen& screen) {
    Window menu;
    screen.wait_until([&] { return bool(menu = screen.find({.class_name = "#32768", .visible_only = true})); });
    return menu;
}

TEST_F(HoverTest, DropMenuByMouseDropsFromTheCornerAndPostsTheCommand) {
    TestButton& b = attach(IDC_PUSH);
    b.SetDropMenu(IDR_DROPMENU, dialog.GetSafeHwnd(), TRUE);
    b.SetMenuNotify(dialog.GetSafeHwnd(), kMenuNotify, 42);
    const Rect rcButton = window().rect();
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // Starts as a colour that no pixel has, so the comparison below fails if the menu step stops
    // early.
    COLORREF corner = CLR_INVALID;
    Rect rcMenu;
    // The click does not return while the menu is open, so the second function does its work from
    // inside the menu's modal loop. A failed ASSERT there leaves only that function, and the
    // checks after it still run.
    EXPECT_TRUE(screen.run_modal([&] { screen.mouse().click_at(window().centre()); },
                                 [&] {
                                     const Window menu = OpenMenu(screen);
                                     ASSERT_TRUE(menu);
                                     rcMenu = menu.rect();
                                     // Pressed (sunken) while the menu is open.
                                     screen.wait_until([&] { return window().pixel(0, 0) == shadow; });
                                     corner = window().pixel(0, 0);
                                     const Rect items = menu.client_area();
                                     // Three quarters of the way down is the middle of the second
                                     // of two equal items: with 40 pixels of items, y = 30 falls
                                     // in the half from 20 to 40.
                                     screen.mouse().click_at(POINT{items.centre().x, items.top + items.height() * 3 / 4});
                                 }));
    // The chosen command is posted, not sent, so it reaches the dialog only once the queue is
    // pumped.
    screen.pump();
    EXPECT_EQ(rcMenu.left, rcButton.left);
    EXPECT_EQ(rcMenu.top, rcButton.bottom);
    EXPECT_EQ(corner, shadow);
    ASSERT_EQ(dialog.notices.size(), 1u);
    // The notice carries the popup that drops down, which is the first submenu of the loaded menu
    // and not the menu itself, along with the 42 given to SetMenuNotify.
    EXPECT_EQ(dialog.notices[0].wParam, reinterpret_cast<WPARAM>(GetSubMenu(b.m_hMenu, 0)));
    EXPECT_EQ(dialog.notices[0].lParam, 42);
    EXPECT_EQ(dialog.notice_items, 2);
    EXPECT_EQ(dialog.count(ID_DROP_SECOND, 0), 1);
    EXPECT_FALSE(b.m_bMenuShown);
    EXPECT_NE(window().pixel(0, 0), shadow);
}

TEST_F(HoverTest, DropMenuByKeyboardPostsTheCommandAndEscapePostsNone) {
    TestButton& b = attach(IDC_PUSH);
    b.SetDropMenu(IDR_DROPMENU, dialog.GetSafeHwnd(), TRUE);
    b.SetFocus();
    screen.pump();
    // Down highlights the first item in both rounds, so Escape has to discard a real selection.
    // The command count therefore stays at 1, while the two Space presses still count as two
    // clicks.
    for (const UINT key : {UINT{VK_RETURN}, UINT{VK_ESCAPE}}) {
        EXPECT_TRUE(screen.run_modal([&] { screen.keyboard().tap(VK_SPACE); },
                                     [&] {
                                         ASSERT_TRUE(OpenMenu(screen));
                                         screen.keyboard().tap(VK_DOWN);
                                         screen.keyboard().tap(key);
                                     }));
        screen.pump();
    }
    EXPECT_EQ(dialog.count(ID_DROP_FIRST, 0), 1);
    EXPECT_EQ(dialog.count(IDC_PUSH, BN_CLICKED), 2);
}

TEST_F(HoverTest, ClickOpensTheLinkAndPlaysTheClickSound) {
    TestButton& b = attach(IDC_PUSH);
    b.SetLink("https://example.org/tandro");
    b.SetSound(MAKEINTRESOURCEA(IDR_CLICK), GetModuleHandleA(nullptr), TRUE, FALSE);
    screen.mouse().click_at(window().centre());
    EXPECT_EQ(screen.links(), std::vector<std::string>{"https://example.org/tandro"});
    ASSERT_EQ(screen.sounds().size(), 1u);
    EXPECT_EQ(screen.sounds()[0].wave, ResourceBytes(IDR_CLICK, "WAVE"));
    EXPECT_FALSE(screen.sounds()[0].async);

    // A null sound removes the click sound, so the sound count must stay at 1 along with the link
    // count.
    b.SetSound(nullptr, nullptr, TRUE, FALSE);
    b.SetLink("-rf");  // refused by the shell: nothing starts
    screen.mouse().click_at(window().centre());
    EXPECT_EQ(screen.links().size(), 1u);
    EXPECT_EQ(screen.sounds().size(), 1u);
}

TEST_F(HoverTest, ToolTipShowsItsTextAfterTheDelay) {
    TestButton& b = attach(IDC_PUSH);
    ASSERT_TRUE(b.m_ToolTip.GetSafeHwnd());  // made by the first message through PreTranslateMessage
    EXPECT_EQ(b.m_ToolTip.GetMaxTipWidth(), 400);
    // An empty text leaves the tooltip with no tool at all, so there is nothing to show; a real
    // text registers one again.
    b.SetToolTip(IDS_EMPTY_TIP, TRUE);
    EXPECT_EQ(b.m_ToolTip.GetToolCount(), 0);
    b.SetToolTip(IDS_TIP, TRUE);
    EXPECT_EQ(b.m_ToolTip.GetToolCount(), 1);
    const Window tip(b.m_ToolTip.GetSafeHwnd());
    hover();
    screen.mouse().move_to(window().centre() + Offset{1, 1});
    // Checked right after the move, before waiting, to show that the tip does not come up at once.
    EXPECT_FALSE(tip.visible());
    ASSERT_TRUE(screen.wait_until([&] { return tip.visible(); }));
    CString text;
    b.m_ToolTip.GetText(text, &b, 1);
    EXPECT_STREQ(text, "Opens the pane");
    EXPECT_FALSE(b.m_ToolTip.GetStyle() & TTS_BALLOON);
}

TEST_F(HoverTest, BalloonStyleReachesOnlyTooltipsMadeAfterwards) {
    // Called before attaching, because the tooltip window is made during attach and takes its
    // style at that time.
    button.UseBalloonToolTip();
    TestButton& b = attach(IDC_PUSH);
    EXPECT_TRUE(b.m_ToolTip.GetStyle() & TTS_BALLOON);
}

TEST_F(HoverTest, CursorIsTheButtonsOwnOverIt) {
    TestButton& b = attach(IDC_PUSH);
    b.SetHoverCursor(IDC_CROSSHAIR, FALSE);
    // Away from the button first: if the cursor were already the button's own, the match below
    // would prove nothing.
    screen.mouse().move_to(away());
    EXPECT_NE(GetCursor(), b.m_hCursor);
    hover();
    EXPECT_EQ(GetCursor(), b.m_hCursor);
}

TEST_F(HoverTest, DisablingHandsTheFocusOnButNeverTakesItFromElsewhere) {
    TestButton& b = attach(IDC_PUSH);
    b.SetFocus();
    b.EnableWindow(FALSE);
    const CWnd* pFocus = CWnd::GetFocus();
    ASSERT_TRUE(pFocus);
    // The focus must land on the next tab stop, as a disabled window that kept it would leave the
    // keyboard dead.
    EXPECT_EQ(pFocus->GetSafeHwnd(), dialog.GetNextDlgTabItem(&b)->GetSafeHwnd());
    EXPECT_NE(pFocus->GetSafeHwnd(), b.GetSafeHwnd());

    b.EnableWindow(TRUE);
    // Now another control has the focus, and disabling the button must leave it there.
    dialog.GetDlgItem(IDC_RADIO)->SetFocus();
    b.EnableWindow(FALSE);
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), item(IDC_RADIO).handle());
}

} // namespace
