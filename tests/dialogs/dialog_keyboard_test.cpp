// The dialog manager's keys, typed on the keyboard into a modeless dialog.
#include <gtest/gtest.h>

#include <platform/testing.h>
#include <platform/win32.h>

#include "dialogs/probe.h"

using namespace dialog_test;
using platform::testing::Screen;

namespace {

constexpr DWORD tab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

Item button(const char* caption, DWORD kind, DWORD styles, DWORD id) {
    return Item{tab | kind | styles, 0, 0, 0, 0, 40, 14, id, ordinal(0x80), text(caption), {}};
}

// Template order: a label, a control that takes typed characters, two push buttons (the
// second the default), a group of three arrow-stepped probes, Cancel, and a control that takes
// Tab itself.
Dialog keyboard_dialog() {
    Dialog d;
    d.style |= WS_VISIBLE;
    d.cx = 200;
    d.cy = 120;
    d.items = {
        Item{WS_CHILD | WS_VISIBLE | WS_GROUP, 0, 0, 0, 0, 40, 8, 10, ordinal(0x82), text("&Name:"), {}},
        probe(DLGC_WANTCHARS, WS_VISIBLE | WS_TABSTOP, 0, 10, 40, 10, 11),
        button("&First", BS_PUSHBUTTON, WS_GROUP, 101),
        button("&Second", BS_DEFPUSHBUTTON, 0, 102),
        probe(0, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 40, 10, 10, 21),
        probe(0, WS_VISIBLE, 0, 50, 10, 10, 22),
        probe(0, WS_VISIBLE, 0, 60, 10, 10, 23),
        button("Cancel", BS_PUSHBUTTON, WS_GROUP, IDCANCEL),
        probe(DLGC_WANTTAB, WS_VISIBLE | WS_TABSTOP, 0, 80, 10, 10, 30),
    };
    return d;
}

class DialogKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        events().clear();
        dialog = create_logged(keyboard_dialog());
        ASSERT_TRUE(dialog);
        screen.pump();
    }

    HWND item(int id) const { return GetDlgItem(dialog, id); }
    int focus_id() const { return GetDlgCtrlID(GetFocus()); }
    DWORD kind(int id) const { return static_cast<DWORD>(GetWindowLongA(item(id), GWL_STYLE)) & BS_TYPEMASK; }
    void focus(int id) const { SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(id)), TRUE); }

    // The commands the dialog heard since the last look: (id, notification, control).
    std::vector<std::tuple<int, int, HWND>> commands() {
        std::vector<std::tuple<int, int, HWND>> out;
        for (const Event& e : events_of(WM_COMMAND))
            out.emplace_back(LOWORD(e.wparam), HIWORD(e.wparam), reinterpret_cast<HWND>(e.lparam));
        events().clear();
        return out;
    }

    Screen screen;
    HWND dialog = nullptr;
};

using Commands = std::vector<std::tuple<int, int, HWND>>;

} // namespace

TEST_F(DialogKeyboard, TabWalksTheTabStops) {
    EXPECT_EQ(focus_id(), 11);
    const int forward[] = {101, 102, 21, IDCANCEL, 30};
    for (int id : forward) {
        screen.keyboard().tap(VK_TAB);
        EXPECT_EQ(focus_id(), id);
    }
    // The last control takes Tab for itself.
    screen.keyboard().tap(VK_TAB);
    EXPECT_EQ(focus_id(), 30);
    focus(11);
    screen.keyboard().chord({VK_SHIFT, VK_TAB});
    EXPECT_EQ(focus_id(), 30);
    focus(21);
    screen.keyboard().chord({VK_SHIFT, VK_TAB});
    EXPECT_EQ(focus_id(), 102);
}

TEST_F(DialogKeyboard, ArrowsStepWithinTheGroup) {
    focus(21);
    const std::pair<UINT, int> steps[] = {{VK_DOWN, 22}, {VK_RIGHT, 23}, {VK_DOWN, 21}, {VK_UP, 23}, {VK_LEFT, 22}};
    for (const auto& [key, id] : steps) {
        screen.keyboard().tap(key);
        EXPECT_EQ(focus_id(), id) << "key " << key;
    }
}

TEST_F(DialogKeyboard, EnterAnswersForTheFocusedOrTheDefaultButton) {
    focus(11);
    screen.keyboard().tap(VK_RETURN);
    EXPECT_EQ(commands(), (Commands{{102, BN_CLICKED, item(102)}}));
    focus(101);
    screen.keyboard().tap(VK_RETURN);
    EXPECT_EQ(commands(), (Commands{{101, BN_CLICKED, item(101)}}));

    // A disabled default button makes Enter do nothing.
    focus(11);
    EnableWindow(item(102), FALSE);
    screen.keyboard().tap(VK_RETURN);
    EXPECT_EQ(commands(), Commands{});
}

TEST_F(DialogKeyboard, EnterWithoutADefaultIsOk) {
    Dialog d;
    d.style |= WS_VISIBLE;
    d.items = {probe(0, WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, 5)};
    DestroyWindow(dialog);
    dialog = create_logged(d);
    screen.pump();
    events().clear();
    screen.keyboard().tap(VK_RETURN);
    EXPECT_EQ(commands(), (Commands{{IDOK, BN_CLICKED, nullptr}}));
}

TEST_F(DialogKeyboard, EscapeAndTheCloseBoxCancel) {
    screen.keyboard().tap(VK_ESCAPE);
    EXPECT_EQ(commands(), (Commands{{IDCANCEL, BN_CLICKED, item(IDCANCEL)}}));
    screen.keyboard().chord({VK_MENU, VK_F4});
    EXPECT_TRUE(screen.wait_until([&] { return !events_of(WM_COMMAND).empty(); }));
    EXPECT_EQ(commands(), (Commands{{IDCANCEL, BN_CLICKED, item(IDCANCEL)}}));
    EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(DialogKeyboard, MnemonicsClickButtonsAndLeadLabelsOn) {
    focus(101);
    screen.keyboard().type("s");
    EXPECT_EQ(focus_id(), 102);
    EXPECT_EQ(commands(), (Commands{{102, BN_CLICKED, item(102)}}));

    screen.keyboard().chord({VK_MENU, 'F'});
    EXPECT_EQ(focus_id(), 101);
    EXPECT_EQ(commands(), (Commands{{101, BN_CLICKED, item(101)}}));

    // The label gives the focus to the control after it.
    screen.keyboard().chord({VK_MENU, 'N'});
    EXPECT_EQ(focus_id(), 11);
    EXPECT_EQ(commands(), Commands{});

    // A control that takes characters keeps the bare letters; Alt still reaches the buttons.
    screen.keyboard().type("f");
    EXPECT_EQ(focus_id(), 11);
    EXPECT_EQ(commands(), Commands{});
    screen.keyboard().chord({VK_MENU, 'S'});
    EXPECT_EQ(commands(), (Commands{{102, BN_CLICKED, item(102)}}));
}

// The default look follows a focused push button and comes back to the dialog's own default
// when the focus moves on.
TEST_F(DialogKeyboard, DefaultButtonFollowsTheFocus) {
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(102, DC_HASDEFID));
    EXPECT_EQ(kind(102), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    screen.keyboard().tap(VK_TAB);  // onto First
    EXPECT_EQ(kind(101), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(kind(102), static_cast<DWORD>(BS_PUSHBUTTON));
    screen.keyboard().tap(VK_TAB);  // onto Second
    EXPECT_EQ(kind(101), static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(kind(102), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    focus(IDCANCEL);
    EXPECT_EQ(kind(IDCANCEL), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(kind(102), static_cast<DWORD>(BS_PUSHBUTTON));
    screen.keyboard().tap(VK_TAB);  // onto a control that is no button
    EXPECT_EQ(kind(IDCANCEL), static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(kind(102), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    // Enter there still means the dialog's own default.
    screen.keyboard().tap(VK_RETURN);
    EXPECT_EQ(commands(), (Commands{{102, BN_CLICKED, item(102)}}));
}

// Stepping onto an automatic radio button checks it, as clicking it would.
TEST_F(DialogKeyboard, ArrowsCheckAutomaticRadioButtons) {
    Dialog d;
    d.style |= WS_VISIBLE;
    d.items = {button("Red", BS_AUTORADIOBUTTON, WS_GROUP, 41), button("Green", BS_AUTORADIOBUTTON, 0, 42),
               button("Blue", BS_RADIOBUTTON, 0, 43)};
    d.items[1].style &= ~static_cast<DWORD>(WS_TABSTOP);
    d.items[2].style &= ~static_cast<DWORD>(WS_TABSTOP);
    DestroyWindow(dialog);
    dialog = create_logged(d);
    screen.pump();
    ASSERT_EQ(focus_id(), 41);
    events().clear();
    screen.keyboard().tap(VK_DOWN);
    EXPECT_EQ(focus_id(), 42);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 42), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(commands(), (Commands{{42, BN_CLICKED, item(42)}}));
    // A plain radio button only takes the focus.
    screen.keyboard().tap(VK_DOWN);
    EXPECT_EQ(focus_id(), 43);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 43), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(commands(), Commands{});
    CheckRadioButton(dialog, 41, 43, 41);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 41), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 42), static_cast<UINT>(BST_UNCHECKED));
}
