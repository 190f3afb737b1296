// A modeless dialog holding one button of each style a hover button is attached to, on the
// headless screen, and a hover button whose protected state the tests read as a derived
// button would.
#pragma once

#include <gtest/gtest.h>

#include <controls/HoverButton.h>

#include <platform/afx.h>
#include <platform/testing.h>

#include <vector>

#include "controls/res/resource.h"

namespace hover_test {

using platform::testing::Offset;
using platform::testing::Picture;
using platform::testing::Rect;
using platform::testing::Screen;
using platform::testing::Window;

class TestButton : public CHoverButton {
public:
    using CHoverButton::CancelHover;
    using CHoverButton::m_bCheckBox;
    using CHoverButton::m_bChecked;
    using CHoverButton::m_bDefault;
    using CHoverButton::m_bHover;
    using CHoverButton::m_bMenuShown;
    using CHoverButton::m_Bitmaps;
    using CHoverButton::m_crColors;
    using CHoverButton::m_dwToolTipStyle;
    using CHoverButton::m_hCursor;
    using CHoverButton::m_hMenu;
    using CHoverButton::m_Icons;
    using CHoverButton::m_ptPressedShift;
    using CHoverButton::m_Sounds;
    using CHoverButton::m_szLink;
    using CHoverButton::m_ToolTip;
};

// The application message a drop-menu notification arrives as.
constexpr UINT kMenuNotify = WM_APP + 7;

// Records the notifications and commands its message map receives (after the buttons' own
// reflection had its say) and the drop-menu notice.
class HoverDialog : public CDialog {
public:
    HoverDialog() : CDialog(IDD_HOVER) {}

    struct Command {
        UINT id;
        UINT code;
    };
    std::vector<Command> commands;
    std::vector<MSG> notices;  // kMenuNotify
    int notice_items = -1;     // items of the submenu the last notice named

    int count(UINT id, UINT code) const {
        int n = 0;
        for (const Command& c : commands)
            if (c.id == id && c.code == code) ++n;
        return n;
    }

protected:
    afx_msg void OnClicked(UINT nID) { commands.push_back({nID, BN_CLICKED}); }
    afx_msg void OnDoubleClicked(UINT nID) { commands.push_back({nID, BN_DOUBLECLICKED}); }
    afx_msg void OnDropCommand(UINT nID) { commands.push_back({nID, 0}); }
    afx_msg LRESULT OnMenuNotify(WPARAM wParam, LPARAM lParam) {
        notices.push_back(MSG{m_hWnd, kMenuNotify, wParam, lParam, 0, {0, 0}});
        notice_items = GetMenuItemCount(reinterpret_cast<HMENU>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Public, so tables of cases can act on it.
class HoverTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(IDD_HOVER));
        dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        screen.pump();
    }

    // The button attached to the dialog's control, shown as it paints now.
    TestButton& attach(UINT id) {
        EXPECT_TRUE(button.SubclassDlgItem(id, &dialog));
        button.Invalidate();
        screen.pump();
        return button;
    }
    Window window() const { return Window(button.GetSafeHwnd()); }
    Window item(UINT id) const { return Window(dialog.GetSafeHwnd()).item(static_cast<int>(id)); }
    // Somewhere on the dialog away from every button.
    POINT away() const { return Window(dialog.GetSafeHwnd()).client_area().bottom_right() - Offset{5, 5}; }
    void hover() { screen.mouse().move_to(window().centre()); }
    Picture picture() {
        screen.pump();
        return window().picture();
    }

    Screen screen;
    HoverDialog dialog;
    TestButton button;
};

} // namespace hover_test
