// Building, querying and changing menus through the Win32 calls.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <platform/win32.h>
#include <platform/win32/menu.h>

namespace {

// Drives menus through the Win32 calls and reads each change back through another call. The
// fixture builds a three-level tree in which the bar owns File and File owns Recent, so destroying
// the bar releases all of it. Lookups by command search the whole tree below the given menu, while
// lookups by position stay within that one menu. The later tests cover ownership of popups,
// refused loops and bad handles.
std::string text_of(HMENU menu, UINT id, UINT flags = MF_BYCOMMAND) {
    char buffer[64] = "untouched";
    const int n = GetMenuStringA(menu, id, buffer, sizeof buffer, flags);
    return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

// File (Open, separator, Recent > (One, Two grayed)), Help checked.
class SampleMenu : public ::testing::Test {
protected:
    // Popups are filled before they are attached, innermost first. Positions in File are 0 Open, 1
    // separator and 2 Recent; in the bar, 0 is File and 1 is Help.
    void SetUp() override {
        bar = CreateMenu();
        file = CreatePopupMenu();
        recent = CreatePopupMenu();
        ASSERT_TRUE(bar && file && recent);
        ASSERT_TRUE(AppendMenuA(recent, MF_STRING, 201, "&One"));
        ASSERT_TRUE(AppendMenuA(recent, MF_STRING | MF_GRAYED, 202, "&Two"));
        ASSERT_TRUE(AppendMenuA(file, MF_STRING, 101, "&Open\tCtrl+O"));
        ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent"));
        ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
        ASSERT_TRUE(AppendMenuA(bar, MF_STRING | MF_CHECKED, 300, "&Help"));
    }
    // Destroys attached popups too. A test that detaches one must attach it again or destroy it.
    void TearDown() override { DestroyMenu(bar); }

    HMENU bar = nullptr, file = nullptr, recent = nullptr;
};

TEST_F(SampleMenu, ItemsReadBackByPositionAndCommand) {
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetSubMenu(file, 2), recent);
    // Position 1 is a plain item and position 2 is past the end; both give null.
    EXPECT_EQ(GetSubMenu(bar, 1), nullptr);
    EXPECT_EQ(GetSubMenu(bar, 2), nullptr);

    EXPECT_EQ(GetMenuItemID(file, 0), 101u);
    EXPECT_EQ(GetMenuItemID(file, 1), 0u);           // a separator
    EXPECT_EQ(GetMenuItemID(file, 2), 0xFFFFFFFFu);  // a popup
    // Past the end gives the same value as a popup, so the result alone cannot tell the two apart.
    EXPECT_EQ(GetMenuItemID(file, 3), 0xFFFFFFFFu);

    EXPECT_EQ(text_of(file, 101), "&Open\tCtrl+O");
    EXPECT_EQ(text_of(bar, 202), "&Two");  // by command reaches into popups
    EXPECT_EQ(text_of(bar, 0, MF_BYPOSITION), "&File");
    // A null buffer with size 0 asks for the length only, and a missing item reports 0.
    EXPECT_EQ(GetMenuStringA(bar, 999, nullptr, 0, MF_BYCOMMAND), 0);

    EXPECT_EQ(GetMenuState(bar, 300, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, 202, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // A popup reports its item count in the high byte.
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), (2u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), 0xFFFFFFFFu);
}

TEST_F(SampleMenu, MenuStringCopiesWhatFitsAndReportsTheLength) {
    char small[4] = "xyz";
    // The size includes the terminator: 4 bytes hold 3 characters and a zero, and the result
    // counts the 3 copied.
    EXPECT_EQ(GetMenuStringA(file, 101, small, sizeof small, MF_BYCOMMAND), 3);
    EXPECT_STREQ(small, "&Op");
    // The full length without the terminator: 5 for "&Open", 1 for the tab and 6 for "Ctrl+O".
    EXPECT_EQ(GetMenuStringA(file, 101, nullptr, 0, MF_BYCOMMAND), 12);
    char one[1] = {'q'};
    // One byte has room for the terminator alone, so nothing is copied but the buffer is still
    // ended.
    EXPECT_EQ(GetMenuStringA(file, 101, one, 1, MF_BYCOMMAND), 0);
    EXPECT_EQ(one[0], '\0');
}

TEST_F(SampleMenu, CheckAndEnableReturnThePreviousState) {
    // Item 201 sits two levels below the bar and is found by its command. The result is its state
    // before the call.
    EXPECT_EQ(CheckMenuItem(bar, 201, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    // The same item reached by position in its own menu, which now reports the check mark set by
    // the line before.
    EXPECT_EQ(CheckMenuItem(recent, 0, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    // 0xFFFFFFFF marks a missing item, since 0 already means it was unchecked.
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_CHECKED), 0xFFFFFFFFu);

    EXPECT_EQ(EnableMenuItem(bar, 202, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    // The gray flag is cleared entirely, leaving no state bits.
    EXPECT_EQ(GetMenuState(recent, 202, MF_BYCOMMAND), 0u);
    EXPECT_EQ(EnableMenuItem(file, 0, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(file, 0, MF_BYPOSITION), static_cast<UINT>(MF_DISABLED));
    // EnableMenuItem returns a signed value, so a missing item is -1 here.
    EXPECT_EQ(EnableMenuItem(bar, 999, MF_GRAYED), -1);
}

TEST_F(SampleMenu, InsertModifyAndRemove) {
    ASSERT_TRUE(InsertMenuA(file, 0, MF_BYPOSITION, 100, "&New"));
    ASSERT_TRUE(InsertMenuA(bar, 202, MF_BYCOMMAND, 199, "&Zero"));  // before Two, inside Recent
    ASSERT_TRUE(InsertMenuA(file, 0xFFFFFFFF, MF_BYPOSITION, 150, "E&xit"));  // past the end: appended
    EXPECT_EQ(GetMenuItemID(file, 0), 100u);
    // Recent now holds 201, 199 and 202, so the new item is at position 1.
    EXPECT_EQ(GetMenuItemID(recent, 1), 199u);
    EXPECT_EQ(GetMenuItemID(file, GetMenuItemCount(file) - 1), 150u);

    // The item is replaced as a whole: it takes id 301, and the check mark of the old one is gone
    // because the new flags don't include it.
    ASSERT_TRUE(ModifyMenuA(bar, 300, MF_BYCOMMAND | MF_GRAYED, 301, "&About"));
    EXPECT_EQ(GetMenuItemID(bar, 1), 301u);
    EXPECT_EQ(GetMenuState(bar, 301, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));

    EXPECT_TRUE(DeleteMenu(bar, 199, MF_BYCOMMAND));
    // With 199 gone, 202 moves back from position 2 to 1.
    EXPECT_EQ(GetMenuItemID(recent, 1), 202u);
    EXPECT_FALSE(DeleteMenu(bar, 199, MF_BYCOMMAND));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));
}

TEST_F(SampleMenu, RemoveDetachesAPopupAndDeleteDestroysIt) {
    // Recent is the last item of File, so this is position 2.
    const int position = GetMenuItemCount(file) - 1;
    ASSERT_TRUE(RemoveMenu(file, static_cast<UINT>(position), MF_BYPOSITION));
    // Removing the item leaves its menu alive and without an owner.
    EXPECT_TRUE(IsMenu(recent));
    EXPECT_EQ(GetMenuItemCount(file), 2);
    // Attached again so that DeleteMenu, which destroys the popup along with its item, can be
    // compared with RemoveMenu.
    ASSERT_TRUE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent"));
    ASSERT_TRUE(DeleteMenu(file, 2, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(recent));
}

TEST_F(SampleMenu, ModifyingAPopupItemDestroysTheMenuItOpened) {
    ASSERT_TRUE(ModifyMenuA(file, 2, MF_BYPOSITION | MF_STRING, 400, "&Plain"));
    EXPECT_FALSE(IsMenu(recent));
    EXPECT_EQ(GetSubMenu(file, 2), nullptr);
}

TEST_F(SampleMenu, DestroyTakesThePopupsWithIt) {
    ASSERT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_FALSE(IsMenu(recent));
    bar = CreateMenu();  // for TearDown
}

TEST_F(SampleMenu, NoMenuMayOpenItself) {
    // The bar already reaches Recent through File, so this would close a circle of three menus.
    EXPECT_FALSE(AppendMenuA(recent, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "loop"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "self"));
    EXPECT_FALSE(ModifyMenuA(recent, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(file), "loop"));
    // The refused calls must leave Recent as it was, with its two items and 201 still first.
    EXPECT_EQ(GetMenuItemCount(recent), 2);
    EXPECT_EQ(GetMenuItemID(recent, 0), 201u);
}

TEST(MenuHandles, BadHandlesFailCleanly) {
    const HMENU stale = CreatePopupMenu();
    ASSERT_TRUE(DestroyMenu(stale));
    const HMENU forged = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x1234567));
    const HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x13));
    // Covers null, a handle already destroyed, a made-up value and a value that was typed as a
    // window handle.
    for (const HMENU bad : {HMENU{}, stale, forged, reinterpret_cast<HMENU>(window)}) {
        SCOPED_TRACE(reinterpret_cast<UINT_PTR>(bad));
        // Cleared so that the code checked next must come from DestroyMenu.
        SetLastError(0);
        EXPECT_FALSE(DestroyMenu(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
        EXPECT_FALSE(IsMenu(bad));
        EXPECT_FALSE(AppendMenuA(bad, MF_STRING, 1, "x"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
        EXPECT_EQ(GetMenuItemCount(bad), -1);
        EXPECT_EQ(GetSubMenu(bad, 0), nullptr);
        EXPECT_EQ(GetMenuItemID(bad, 0), 0xFFFFFFFFu);
        EXPECT_EQ(GetMenuState(bad, 0, MF_BYPOSITION), 0xFFFFFFFFu);
        EXPECT_EQ(CheckMenuItem(bad, 0, MF_BYPOSITION), 0xFFFFFFFFu);
        EXPECT_FALSE(DeleteMenu(bad, 0, MF_BYPOSITION));
    }
    const HMENU menu = CreatePopupMenu();
    // The popup handle is checked as well as the menu it is added to.
    EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(stale), "gone"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_FALSE(AppendMenuA(menu, MF_OWNERDRAW, 1, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    // Neither refused append may leave a partial item behind.
    EXPECT_EQ(GetMenuItemCount(menu), 0);
    DestroyMenu(menu);
}

TEST(MenuHandles, MenusAreSharedBetweenThreads) {
    const HMENU menu = CreatePopupMenu();
    std::thread other([&] { AppendMenuA(menu, MF_STRING, 7, "&Seven"); });
    // Joined before the menu is read, so the two threads never use it at the same time.
    other.join();
    EXPECT_EQ(GetMenuItemID(menu, 0), 7u);
    EXPECT_TRUE(DestroyMenu(menu));
}

} // namespace
