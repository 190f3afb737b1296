// The class library's CMenu, CStatic and CToolTipCtrl.
#include <gtest/gtest.h>

#include <thread>

#include <platform/afx.h>
#include <platform/afx/CMenu.h>
#include <platform/afx/CStatic.h>
#include <platform/afx/CToolTipCtrl.h>
#include <platform/testing.h>

namespace {

using platform::testing::Screen;

// Checks who owns the handle behind a class library object and how the wrapper calls map to the
// native control. The menu tests follow handles through creation, attaching, detaching and
// temporary wrappers, using IsMenu to see which ones survive. The static and tooltip tests build
// real child windows under a popup parent and read their properties back.
TEST(CMenuObject, OwnsWhatItCreatesAndNothingElse) {
    HMENU handle = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        handle = menu;
        EXPECT_FALSE(menu.CreateMenu());  // one menu per object
        EXPECT_EQ(CMenu::FromHandle(handle), &menu);
        EXPECT_TRUE(menu.AppendMenu(MF_STRING, 16, "&About..."));
        EXPECT_EQ(menu.GetMenuItemCount(), 1u);
        CString text;
        EXPECT_EQ(menu.GetMenuString(16, text, MF_BYCOMMAND), 9);
        EXPECT_EQ(text, "&About...");
        EXPECT_EQ(menu.CheckMenuItem(16, MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
        EXPECT_EQ(menu.GetMenuState(16, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    }
    EXPECT_FALSE(IsMenu(handle));

    const HMENU kept = CreatePopupMenu();
    {
        CMenu menu;
        ASSERT_TRUE(menu.Attach(kept));
        EXPECT_EQ(menu.Detach(), kept);
    }
    EXPECT_TRUE(IsMenu(kept));
    CMenu bad;
    EXPECT_FALSE(bad.Attach(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x99))));
    DestroyMenu(kept);
}

TEST(CMenuObject, TemporaryObjectsWrapWithoutOwning) {
    // bar owns popup once it is appended, so popup needs no DestroyMenu of its own here.
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    const HMENU popup = CreatePopupMenu();
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&File");
    CMenu* sub = bar.GetSubMenu(0);
    ASSERT_NE(sub, nullptr);
    // The temporary object carries the handle of the existing popup instead of a new menu.
    EXPECT_EQ(sub->m_hMenu, popup);
    EXPECT_EQ(bar.GetSubMenu(0), sub);  // the same temporary until the map is emptied
    EXPECT_EQ(bar.GetSubMenu(1), nullptr);
    // Emptying the map discards the wrapper that sub points to, so sub must not be used
    // afterwards; the menu itself survives.
    CMenu::DeleteTempMap();
    EXPECT_TRUE(IsMenu(popup));
    EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);

    // Another thread has temporaries of its own.
    CMenu* other = nullptr;
    // The thread is joined at once, so other is written before it is read. Only the pointer value
    // is compared afterwards, since the wrapper belongs to a thread that has ended.
    std::thread([&] { other = CMenu::FromHandle(popup); }).join();
    EXPECT_NE(other, nullptr);
    EXPECT_TRUE(IsMenu(popup));
}

TEST(CStaticObject, CreatesAStaticAndSetsItsIcon) {
    Screen screen;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr));
    CStatic label;
    ASSERT_TRUE(label.Create("Label", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(5, 5, 100, 30), &parent, 42));
    char name[16] = {};
    GetClassNameA(label, name, sizeof name);
    EXPECT_STREQ(name, "Static");
    EXPECT_EQ(label.GetDlgCtrlID(), 42);
    EXPECT_EQ(label.GetIcon(), nullptr);  // not an icon control

    CStatic icon;
    ASSERT_TRUE(icon.Create("", WS_CHILD | SS_ICON, CRect(5, 40, 50, 90), &parent));
    // Create was given no id, and its default reads back as 0xFFFF.
    EXPECT_EQ(icon.GetDlgCtrlID(), 0xFFFF);
    // SetIcon returns the previous icon, which is null because none was set.
    EXPECT_EQ(icon.SetIcon(nullptr), nullptr);
}

TEST(CToolTipCtrlObject, ToolsAsTheClassLibraryNamesThem) {
    Screen screen;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "Child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 3));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent, TTS_ALWAYSTIP));
    char name[32] = {};
    GetClassNameA(tips, name, sizeof name);
    EXPECT_STREQ(name, TOOLTIPS_CLASSA);

    EXPECT_TRUE(tips.AddTool(&child, "The whole window"));
    const CRect area(0, 0, 20, 20);
    // This tool is a rectangle inside the parent, identified by the parent window together with id
    // 1; later calls must pass the same pair to reach it.
    EXPECT_TRUE(tips.AddTool(&parent, "A corner", &area, 1));
    EXPECT_EQ(tips.GetToolCount(), 2);

    // cbSize must be set before the call because the control uses it to tell which layout of the
    // structure it was given.
    TOOLINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(tips.GetToolInfo(info, &child));
    EXPECT_EQ(info.uFlags & TTF_IDISHWND, static_cast<UINT>(TTF_IDISHWND));
    EXPECT_EQ(info.hwnd, parent.GetSafeHwnd());  // a window tool is named through its parent
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(child.GetSafeHwnd()));

    tips.UpdateTipText("Changed", &parent, 1);
    CString text;
    tips.GetText(text, &parent, 1);
    EXPECT_EQ(text, "Changed");

    // The return value is the previous width, and -1 means no limit had been set.
    EXPECT_EQ(tips.SetMaxTipWidth(400), -1);
    EXPECT_EQ(tips.GetMaxTipWidth(), 400);
    tips.SetDelayTime(TTDT_INITIAL, 50);
    EXPECT_EQ(tips.GetDelayTime(TTDT_INITIAL), 50);
    tips.DelTool(&child);
    // Only the window tool is removed, so the count goes from 2 to 1 and the corner tool remains.
    EXPECT_EQ(tips.GetToolCount(), 1);
}

} // namespace
