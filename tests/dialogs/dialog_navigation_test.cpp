// The order the dialog manager walks controls in: tab stops and groups.
#include <gtest/gtest.h>

#include <platform/testing.h>
#include <platform/win32.h>

#include "dialogs/probe.h"

using namespace dialog_test;
using platform::testing::Screen;

namespace {

// Template order: a label, then a group of four (one disabled, one hidden), a radio-like group
// of four (one disabled), and a control alone in its group.
Dialog navigation_dialog() {
    Dialog d;
    const DWORD shown = WS_VISIBLE;
    // A group runs from one WS_GROUP control to the next, so the ids fall into {10}, {1, 2, 3, 4},
    // {5, 6, 7, 8} and {9}. Control 2 is disabled and 3 lacks WS_VISIBLE. In the third group only
    // 5 is a tab stop, and 7 is disabled. Changing a style or the order here changes the expected
    // steps in both tests that use it.
    d.items = {probe(0, shown | WS_GROUP, 0, 0, 5, 5, 10),
               probe(0, shown | WS_GROUP | WS_TABSTOP, 0, 0, 5, 5, 1),
               probe(0, shown | WS_TABSTOP | WS_DISABLED, 0, 0, 5, 5, 2),
               probe(0, WS_TABSTOP, 0, 0, 5, 5, 3),
               probe(0, shown | WS_TABSTOP, 0, 0, 5, 5, 4),
               probe(0, shown | WS_GROUP | WS_TABSTOP, 0, 0, 5, 5, 5),
               probe(0, shown, 0, 0, 5, 5, 6),
               probe(0, shown | WS_DISABLED, 0, 0, 5, 5, 7),
               probe(0, shown, 0, 0, 5, 5, 8),
               probe(0, shown | WS_GROUP | WS_TABSTOP, 0, 0, 5, 5, 9)};
    return d;
}

// One question to the dialog manager: from and to are control ids, and previous is true for a
// backward search.
struct Step {
    int from;
    bool previous;
    int to;
};

} // namespace

TEST(DialogNavigation, TabStopsInTemplateOrder) {
    Screen screen;
    const HWND dialog = create_logged(navigation_dialog(), nullptr, 0);
    ASSERT_TRUE(dialog);
    // From 1 the search passes disabled 2 and hidden 3 and lands on 4. From 9 it wraps to 1,
    // because 10 comes first but has no WS_TABSTOP. A start that is no tab stop still counts as a
    // position: 6 leads on to 9 and back to 5.
    const Step steps[] = {{1, false, 4}, {4, false, 5}, {5, false, 9}, {9, false, 1}, {1, true, 9},
                          {4, true, 1},  {10, false, 1}, {2, false, 4}, {6, false, 9}, {6, true, 5}};
    for (const Step& s : steps)
        EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, s.from), s.previous), GetDlgItem(dialog, s.to))
            << s.from << (s.previous ? " back" : " on");
}

TEST(DialogNavigation, GroupsWrapWithinThemselves) {
    Screen screen;
    const HWND dialog = create_logged(navigation_dialog(), nullptr, 0);
    ASSERT_TRUE(dialog);
    // Tab stops play no part here: 6 and 8 are reached without one. From 6 the step passes
    // disabled 7, and from 8 it wraps to 5 without entering the next group. Controls 9 and 10 are
    // alone in their groups, so each answers itself.
    const Step steps[] = {{5, false, 6}, {6, false, 8}, {8, false, 5}, {5, true, 8}, {8, true, 6},
                          {1, false, 4}, {4, false, 1}, {9, false, 9}, {10, false, 10}};
    for (const Step& s : steps)
        EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, s.from), s.previous), GetDlgItem(dialog, s.to))
            << s.from << (s.previous ? " back" : " on");
}

TEST(DialogNavigation, NothingElseQualifiesOrNothingToAsk) {
    Screen screen;
    Dialog d;
    d.items = {probe(0, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 0, 5, 5, 1)};
    const HWND dialog = create_logged(d, nullptr, 0);
    ASSERT_TRUE(dialog);
    const HWND only = GetDlgItem(dialog, 1);
    // With no other candidate, the search returns the control it started from, even though that
    // control is disabled, and not null.
    EXPECT_EQ(GetNextDlgTabItem(dialog, only, FALSE), only);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, only, TRUE), only);

    SetLastError(0);
    EXPECT_FALSE(GetNextDlgTabItem(dialog, nullptr, FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The dialog is not one of its own controls, so it is refused as a starting point.
    EXPECT_FALSE(GetNextDlgTabItem(dialog, dialog, FALSE));
    const HWND gone = create_logged(Dialog{});
    DestroyWindow(gone);
    EXPECT_FALSE(GetNextDlgGroupItem(gone, only, FALSE));
    // The control passed was alive but the dialog was not, and the error names the window handle.
    // It differs from the code checked earlier, so a stale value cannot pass.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// A WS_EX_CONTROLPARENT child's controls take its place in the order.
TEST(DialogNavigation, ControlParentsAreEnteredInPlace) {
    Screen screen;
    Dialog d;
    d.items = {probe(0, WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5, 1), probe(0, WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5, 2)};
    const HWND dialog = create_logged(d, nullptr, 0);
    ASSERT_TRUE(dialog);
    // For a child window the menu argument carries the control id. This parent has WS_TABSTOP
    // itself, yet the walk below stops at its children and not at it.
    const HWND group = CreateWindowExA(WS_EX_CONTROLPARENT, probe_class, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
                                       0, 50, 50, dialog, reinterpret_cast<HMENU>(3), nullptr, nullptr);
    const HWND inner_a = CreateWindowExA(0, probe_class, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5, group,
                                         reinterpret_cast<HMENU>(31), nullptr, nullptr);
    const HWND inner_b = CreateWindowExA(0, probe_class, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5, group,
                                         reinterpret_cast<HMENU>(32), nullptr, nullptr);
    ASSERT_TRUE(group && inner_a && inner_b);
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 2), FALSE), inner_a);
    EXPECT_EQ(GetNextDlgTabItem(dialog, inner_a, FALSE), inner_b);
    EXPECT_EQ(GetNextDlgTabItem(dialog, inner_b, FALSE), GetDlgItem(dialog, 1));
    // Going back from the first control wraps to the end of the order and enters the parent from
    // its last child.
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 1), TRUE), inner_b);
}
