// Check boxes, 3-state boxes and radio buttons: what a click does to each type, what
// BM_SETCHECK accepts, the group an automatic radio button clears, and what each type tells
// the dialog manager.
#include "button_fixture.h"

namespace button_test {
namespace {

// The number of entries also sets how many times the test clicks; each entry is the check state
// read after that click.
struct ClickStateCase {
    DWORD type;
    std::vector<UINT> after_each_click;
};

class ClickState : public ButtonTest, public ::testing::WithParamInterface<ClickStateCase> {};

TEST_P(ClickState, FollowsTheType) {
    const HWND button = make(GetParam().type);
    std::vector<UINT> states;
    for (std::size_t i = 0; i < GetParam().after_each_click.size(); ++i) {
        // Clicks a few pixels apart, so no two make a double click.
        screen.mouse().click_at(Window(button).centre() + Offset{static_cast<LONG>(i % 2) * 8, 0});
        states.push_back(check(button));
    }
    EXPECT_EQ(states, GetParam().after_each_click) << "type " << GetParam().type;
    // Each click is reported to the parent, including those on types whose state stays the same.
    EXPECT_EQ(log.count(100, BN_CLICKED), static_cast<int>(states.size()));
}

// Automatic types step by themselves: a check box alternates 1, 0, a 3-state box runs 1, 2, 0, and
// a radio button stays at 1 when clicked again. The manual types stay at 0, since changing them is
// left to the parent, and a push button has no check state.
INSTANTIATE_TEST_SUITE_P(
    Types, ClickState,
    ::testing::Values(ClickStateCase{BS_AUTOCHECKBOX, {1, 0, 1}},
                      ClickStateCase{BS_AUTO3STATE, {1, 2, 0, 1}},
                      ClickStateCase{BS_AUTORADIOBUTTON, {1, 1}},
                      ClickStateCase{BS_CHECKBOX, {0, 0}},
                      ClickStateCase{BS_3STATE, {0, 0}},
                      ClickStateCase{BS_RADIOBUTTON, {0, 0}},
                      ClickStateCase{BS_PUSHBUTTON, {0, 0}}));

// BM_SETCHECK: the state each type keeps for each request, read back with BM_GETCHECK.
struct SetCheckCase {
    DWORD type;
    // Matched by index with `requests` in the test below, so the two must keep the same order.
    UINT kept[4]; // for BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE, and 7
};

class SetCheck : public ButtonTest, public ::testing::WithParamInterface<SetCheckCase> {};

TEST_P(SetCheck, KeepsWhatTheTypeCanShow) {
    const HWND button = make(GetParam().type);
    const WPARAM requests[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE, 7};
    // The requests go to one button in turn, so each starts from the state the previous one left.
    for (int i = 0; i < 4; ++i) {
        SendMessageA(button, BM_SETCHECK, requests[i], 0);
        EXPECT_EQ(check(button), GetParam().kept[i]) << "type " << GetParam().type << " request " << requests[i];
        // The low two bits of BM_GETSTATE hold the check state and must agree with BM_GETCHECK.
        EXPECT_EQ(button_state(button) & 3u, GetParam().kept[i]);
    }
    EXPECT_TRUE(log.notices.empty()); // setting the state is no click
}

// A request above what the type can show is lowered to its highest state: 7 becomes 1 on a check
// box or radio button and 2 on a 3-state box. Types without a check mark stay at 0 whatever is
// asked.
INSTANTIATE_TEST_SUITE_P(Types, SetCheck,
                         ::testing::Values(SetCheckCase{BS_CHECKBOX, {0, 1, 1, 1}},
                                           SetCheckCase{BS_AUTOCHECKBOX, {0, 1, 1, 1}},
                                           SetCheckCase{BS_3STATE, {0, 1, 2, 2}},
                                           SetCheckCase{BS_AUTO3STATE, {0, 1, 2, 2}},
                                           SetCheckCase{BS_RADIOBUTTON, {0, 1, 1, 1}},
                                           SetCheckCase{BS_AUTORADIOBUTTON, {0, 1, 1, 1}},
                                           SetCheckCase{BS_PUSHBUTTON, {0, 0, 0, 0}},
                                           SetCheckCase{BS_DEFPUSHBUTTON, {0, 0, 0, 0}},
                                           SetCheckCase{BS_GROUPBOX, {0, 0, 0, 0}},
                                           SetCheckCase{BS_OWNERDRAW, {0, 0, 0, 0}}));

TEST_F(ButtonTest, AutoRadioClearsOnlyTheAutoRadiosOfItsOwnGroup) {
    // Group one: three automatic radios and a manual one; group two starts at the WS_GROUP.
    const HWND a = make(BS_AUTORADIOBUTTON | WS_GROUP, "A", {10, 10, 110, 30}, 1);
    // Creation order matters in this test: the group is found by walking the siblings, not by
    // their positions.
    const HWND b = make(BS_AUTORADIOBUTTON, "B", {10, 40, 110, 60}, 2);
    const HWND manual = make(BS_RADIOBUTTON, "M", {10, 70, 110, 90}, 3);
    const HWND c = make(BS_AUTORADIOBUTTON, "C", {10, 100, 110, 120}, 4);
    // WS_GROUP here both ends the first group and starts the second.
    const HWND d = make(BS_AUTORADIOBUTTON | WS_GROUP, "D", {200, 10, 300, 30}, 5);
    const HWND e = make(BS_AUTORADIOBUTTON, "E", {200, 40, 300, 60}, 6);
    // Leaves one radio for the click on C to clear (A) and two it must not touch: the manual one
    // and the one in the other group.
    for (HWND w : {a, manual, d}) SendMessageA(w, BM_SETCHECK, BST_CHECKED, 0);

    screen.mouse().click_at(Window(c).centre());
    EXPECT_EQ(check(c), 1u);
    EXPECT_EQ(check(a), 0u);
    EXPECT_EQ(check(b), 0u);
    EXPECT_EQ(check(manual), 1u); // not automatic: left alone
    EXPECT_EQ(check(d), 1u);      // another group
    EXPECT_EQ(check(e), 0u);

    // From the middle of the second group, the search runs back to its WS_GROUP.
    screen.mouse().click_at(Window(e).centre());
    // D carries the WS_GROUP itself, so this shows that the first member of a group is included in
    // the clearing.
    EXPECT_EQ(check(d), 0u);
    EXPECT_EQ(check(e), 1u);
    EXPECT_EQ(check(c), 1u);
    EXPECT_EQ(log.count(4, BN_CLICKED), 1);
    EXPECT_EQ(log.count(6, BN_CLICKED), 1);
}

TEST_F(ButtonTest, OnlyTheCheckedRadioIsATabStop) {
    const HWND radio = make(BS_AUTORADIOBUTTON | WS_TABSTOP);
    const HWND box = make(BS_AUTOCHECKBOX | WS_TABSTOP, "Box", {20, 80, 120, 110}, 101);
    // The radio is unchecked already, yet the message still has to take WS_TABSTOP away, so the
    // style update cannot depend on the state changing.
    SendMessageA(radio, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_FALSE(Window(radio).style() & WS_TABSTOP);
    SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(Window(radio).style() & WS_TABSTOP);
    // The same request on a check box leaves its tab stop alone; the rule belongs to radio
    // buttons.
    SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_TRUE(Window(box).style() & WS_TABSTOP);
}

struct DialogCodeCase {
    DWORD style;
    UINT code;
};

class DialogCode : public ButtonTest, public ::testing::WithParamInterface<DialogCodeCase> {};

// The dialog manager relies on this code to tell default, plain and radio buttons apart, so each
// type is checked for the exact value and not just for one bit.
TEST_P(DialogCode, AnswersForTheType) {
    const HWND button = make(GetParam().style);
    EXPECT_EQ(static_cast<UINT>(SendMessageA(button, WM_GETDLGCODE, 0, 0)), GetParam().code)
            << "style " << GetParam().style;
}

// Extra style bits such as BS_NOTIFY and BS_MULTILINE do not alter the answer. The group box is
// the one type here that does not report DLGC_BUTTON.
INSTANTIATE_TEST_SUITE_P(
    Types, DialogCode,
    ::testing::Values(DialogCodeCase{BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                      DialogCodeCase{BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
                      DialogCodeCase{BS_PUSHBUTTON | BS_NOTIFY | BS_MULTILINE, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                      DialogCodeCase{BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
                      DialogCodeCase{BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
                      DialogCodeCase{BS_GROUPBOX, DLGC_STATIC},
                      DialogCodeCase{BS_OWNERDRAW, DLGC_BUTTON},
                      DialogCodeCase{BS_CHECKBOX, DLGC_BUTTON},
                      DialogCodeCase{BS_AUTOCHECKBOX, DLGC_BUTTON},
                      DialogCodeCase{BS_3STATE, DLGC_BUTTON},
                      DialogCodeCase{BS_AUTO3STATE, DLGC_BUTTON},
                      DialogCodeCase{BS_USERBUTTON, DLGC_BUTTON},
                      DialogCodeCase{BS_PUSHBOX, DLGC_BUTTON}));

TEST_F(ButtonTest, SetStyleChangesTheTypeAndKeepsTheRest) {
    const HWND button = make(BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP);
    // The request carries neither BS_NOTIFY nor WS_TABSTOP, yet both must survive: the message
    // replaces the type bits and leaves the window's other styles as they were.
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(Window(button).style() & (BS_TYPEMASK | BS_NOTIFY | WS_TABSTOP),
              static_cast<DWORD>(BS_DEFPUSHBUTTON | BS_NOTIFY | WS_TABSTOP));
    EXPECT_EQ(static_cast<UINT>(SendMessageA(button, WM_GETDLGCODE, 0, 0)), static_cast<UINT>(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    // A type switched to owner-drawn draws through the parent from the next paint on.
    SendMessageA(button, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    // Cleared after the style change and before the pump, so the drawing found below must come
    // from the paint that the pump delivers.
    log.drawings.clear();
    screen.pump();
    ASSERT_FALSE(log.drawings.empty());
    EXPECT_EQ(log.drawings.back().action, static_cast<UINT>(ODA_DRAWENTIRE));
}

} // namespace
} // namespace button_test
