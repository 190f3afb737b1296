// The class library's CButton: its wrappers and owner drawing through reflection.
#include <gtest/gtest.h>

#include <platform/afx.h>
#include <platform/afx/CButton.h>
#include <platform/testing.h>

namespace {

using platform::testing::Screen;

// Exercises two CButton objects under a live parent window. An owner-drawn button gets its paint
// request back through its own DrawItem override, which only records what it was given so the test
// can read it after the screen is pumped. A check box then goes through the check, style and state
// wrappers.
class DrawnButton : public CButton {
public:
    int draws = 0;
    UINT last_type = 0;
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        ++draws;
        last_type = item->CtlType;
    }
};

TEST(CButtonObject, OwnerDrawnButtonsDrawThemselves) {
    Screen screen;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr));
    DrawnButton button;
    ASSERT_TRUE(button.Create("Draw me", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 100, 30), &parent, 7));
    EXPECT_EQ(button.GetButtonStyle(), static_cast<UINT>(BS_OWNERDRAW));
    // The counters are read after the pump, which lets the pending paint reach DrawItem.
    screen.pump();
    // A lower bound, because repeated paints are allowed.
    EXPECT_GE(button.draws, 1);
    EXPECT_EQ(button.last_type, static_cast<UINT>(ODT_BUTTON));

    CButton check;
    ASSERT_TRUE(check.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(5, 40, 100, 60), &parent, 8));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.SetButtonStyle(BS_CHECKBOX);
    EXPECT_EQ(check.GetButtonStyle(), static_cast<UINT>(BS_CHECKBOX));
    check.SetState(TRUE);
    EXPECT_TRUE(check.GetState() & BST_PUSHED);
}

} // namespace
