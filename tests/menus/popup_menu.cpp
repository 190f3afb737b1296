// TrackPopupMenuEx through real input: its window, its modal loop, what the owner hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include <platform/testing.h>
#include <platform/win32.h>
#include <platform/win32/menu.h>

#include "user/menu/popup_layout.h"

namespace {

using platform::testing::Screen;
using platform::testing::Window;

// Drives a real popup menu through synthetic mouse and keyboard input and checks what it returns,
// what it shows and which messages its owner gets. The fixture builds an owner window and a
// four-item menu with a submenu. Most tests then pass a script to `track`, which runs the modal
// call alongside it, while `popup` and `item_centre` tell the script where to aim. `owner_proc`
// records into the fixture's log through the global pointer, so that pointer has to be set before
// the owner window exists.
struct OwnerLog {
    std::vector<UINT> messages;
    std::vector<WPARAM> commands;
};
// Points at the running fixture's log between SetUp and TearDown and is null otherwise, so
// `owner_proc` tests it before recording.
OwnerLog* owner_log = nullptr;

LRESULT CALLBACK owner_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (owner_log) {
        switch (message) {
        case WM_ENTERMENULOOP:
        case WM_EXITMENULOOP:
        case WM_INITMENU:
        case WM_INITMENUPOPUP:
        case WM_MENUSELECT: owner_log->messages.push_back(message); break;
        case WM_COMMAND: owner_log->commands.push_back(wparam); break;
        default: break;
        }
    }
    // Recorded messages still get their default handling, so logging does not change how the owner
    // behaves.
    return DefWindowProcA(window, message, wparam, lparam);
}

// No id is 0, because TPM_RETURNCMD returns 0 when nothing was chosen.
enum : UINT { id_open = 101, id_save = 102, id_one = 201, id_two = 202 };

class PopupMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window is created, since `owner_proc` already runs during
        // CreateWindowExA.
        owner_log = &log;
        WNDCLASSA cls{};
        cls.lpfnWndProc = &owner_proc;
        cls.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        cls.lpszClassName = "MenusPopupOwner";
        // The result is ignored: once an earlier test in the process has registered the class,
        // registering it again fails and the existing class serves.
        RegisterClassA(&cls);
        owner = CreateWindowExA(0, "MenusPopupOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(owner);
        menu = CreatePopupMenu();
        recent = CreatePopupMenu();
        AppendMenuA(recent, MF_STRING, id_one, "&One");
        AppendMenuA(recent, MF_STRING, id_two, "&Two");
        AppendMenuA(menu, MF_STRING, id_open, "&Open");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        // The separator takes a position too, so Open is 0, the separator 1, Recent 2 and Save 3.
        // The tests use these positions with `item_centre`.
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
        AppendMenuA(menu, MF_STRING, id_save, "&Save");
    }
    void TearDown() override {
        // Destroying the menu also destroys `recent`, which is attached to it as a submenu.
        DestroyMenu(menu);
        owner_log = nullptr;
    }

    // The popup window that is showing `level` (0 the menu, 1 a submenu), once it shows.
    Window popup(std::size_t level = 0) const {
        Window found;
        // If the wait ends without a match, `found` stays empty, which is why scripts assert on
        // the result before using it.
        screen.wait_until([&] {
            const auto all = screen.find_all({.class_name = "#32768", .visible_only = true});
            if (all.size() <= level) return false;
            // The newest level is on top.
            found = all[all.size() - 1 - level];
            return true;
        });
        return found;
    }
    // The centre of item `i` of a menu's window, on the screen.
    static POINT item_centre(const Window& window, HMENU of, int i) {
        // Rebuilds the item list from the live menu and runs it through the same layout function
        // the painter tests use. `i` must be a valid position, as the lookup below is unchecked.
        std::vector<platform::user::MenuItem> items;
        for (int k = 0; k < GetMenuItemCount(of); ++k) {
            platform::user::MenuItem item;
            UINT state = GetMenuState(of, static_cast<UINT>(k), MF_BYPOSITION);
            // Masked only for popups: a submenu of eight items would put 0x800 in the state, which
            // reads as MF_SEPARATOR, whereas on a real separator that bit has to survive.
            if (state & MF_POPUP) state &= 0xFF;  // the high byte counts the popup's items
            item.flags = state;
            char text[64] = {};
            GetMenuStringA(of, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
            item.text = text;
            items.push_back(item);
        }
        const RECT r = platform::user::layout_popup(items).items[static_cast<std::size_t>(i)];
        const RECT frame = window.rect();
        // Layout rectangles are relative to the popup window's corner, so the window's screen
        // position is added.
        return POINT{frame.left + (r.left + r.right) / 2, frame.top + (r.top + r.bottom) / 2};
    }

    UINT track(UINT flags, const std::function<void()>& script, POINT at = POINT{100, 100}) {
        // A value no menu item has, so a call that never ran cannot pass for a cancelled menu,
        // which gives 0.
        UINT result = 0xDEAD;
        // A failed ASSERT inside a script leaves only the script's lambda; the test goes on to its
        // own checks after the modal call.
        EXPECT_TRUE(screen.run_modal(
                [&] { result = static_cast<UINT>(TrackPopupMenuEx(menu, flags, at.x, at.y, owner, nullptr)); },
                script));
        return result;
    }

    // Mutable because the const `popup` waits and searches through it.
    mutable Screen screen;
    OwnerLog log;
    HWND owner = nullptr;
    HMENU menu = nullptr, recent = nullptr;
};

TEST_F(PopupMenu, ClickChoosesAndReturnsTheCommand) {
    const UINT chosen = track(TPM_RETURNCMD, [&] {
        const Window window = popup();
        ASSERT_TRUE(window);
        // 100, 100 is the default `at` of `track`: the window's corner lands exactly on the
        // requested point.
        EXPECT_EQ(window.rect().left, 100);
        EXPECT_EQ(window.rect().top, 100);
        screen.mouse().click_at(item_centre(window, menu, 3));
    });
    EXPECT_EQ(chosen, static_cast<UINT>(id_save));
    EXPECT_TRUE(log.commands.empty());  // TPM_RETURNCMD sends no WM_COMMAND
    EXPECT_FALSE(screen.find({.class_name = "#32768", .visible_only = true}));
}

TEST_F(PopupMenu, KeyboardChoosesWithArrowsAndEnter) {
    const UINT chosen = track(TPM_RETURNCMD, [&] {
        ASSERT_TRUE(popup());
        // The first Down selects Open, the second skips the separator and lands on Recent, and
        // Right opens the submenu.
        for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT}) screen.keyboard().tap(key);
        ASSERT_TRUE(popup(1));
        // The submenu opened with One already selected, so a single Down reaches Two.
        screen.keyboard().tap(VK_DOWN);
        screen.keyboard().tap(VK_RETURN);
    });
    EXPECT_EQ(chosen, static_cast<UINT>(id_two));
}

TEST_F(PopupMenu, MnemonicsChoose) {
    const UINT chosen = track(TPM_RETURNCMD, [&] {
        ASSERT_TRUE(popup());
        screen.keyboard().tap('R');
        ASSERT_TRUE(popup(1));
        // Both Open and One have the mnemonic O. Getting `id_one` shows that the key goes to the
        // innermost open menu.
        screen.keyboard().tap('O');
    });
    EXPECT_EQ(chosen, static_cast<UINT>(id_one));
}

TEST_F(PopupMenu, HoverOpensTheSubmenuAndItsItemsAreClicked) {
    const UINT chosen = track(TPM_RETURNCMD, [&] {
        const Window window = popup();
        screen.mouse().move_to(item_centre(window, menu, 2));
        const Window sub = popup(1);  // after the menu show delay
        ASSERT_TRUE(sub);
        // The submenu may overlap its parent's right edge by up to 4 pixels.
        EXPECT_GE(sub.rect().left, window.rect().right - 4);
        screen.mouse().move_to(item_centre(sub, recent, 0));
        screen.mouse().click_at(item_centre(sub, recent, 0));
    });
    EXPECT_EQ(chosen, static_cast<UINT>(id_one));
}

TEST_F(PopupMenu, EscapeAndClicksOutsideCancel) {
    EXPECT_EQ(track(TPM_RETURNCMD, [&] {
                  ASSERT_TRUE(popup());
                  screen.keyboard().tap(VK_ESCAPE);
              }),
              0u);
    EXPECT_EQ(track(TPM_RETURNCMD, [&] {
                  ASSERT_TRUE(popup());
                  // Inside the owner, which spans 20 to 420 across and 20 to 320 down, but left of
                  // the menu, which starts at x = 100.
                  screen.mouse().click_at(POINT{30, 290});
              }),
              0u);
}

TEST_F(PopupMenu, WithoutReturnCmdTheCommandIsPostedAfterwards) {
    BOOL result = FALSE;
    // Starts at a wrong count, so the 0 expected below must come from the line that reads the log.
    std::size_t seen_on_return = 99;
    EXPECT_TRUE(screen.run_modal(
            [&] {
                result = TrackPopupMenuEx(menu, 0, 100, 100, owner, nullptr);
                // Read immediately after the call returns, before anything else can dispatch the
                // posted WM_COMMAND.
                seen_on_return = log.commands.size();
            },
            [&] {
                ASSERT_TRUE(popup());
                screen.keyboard().tap('S');
            }));
    EXPECT_TRUE(result);
    EXPECT_EQ(seen_on_return, 0u);  // posted: the owner sees it after the call
    screen.pump();
    ASSERT_EQ(log.commands.size(), 1u);
    // The low word is the item's id; a high word of 0 marks the command as coming from a menu.
    EXPECT_EQ(log.commands[0], MAKEWPARAM(id_save, 0));
    EXPECT_EQ(log.messages.front(), static_cast<UINT>(WM_ENTERMENULOOP));
    EXPECT_EQ(log.messages.back(), static_cast<UINT>(WM_EXITMENULOOP));
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), WM_INITMENUPOPUP), log.messages.end());
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), WM_MENUSELECT), log.messages.end());
}

TEST_F(PopupMenu, NoNotifyKeepsTheOwnerOutOfIt) {
    const UINT result = track(TPM_NONOTIFY | TPM_RETURNCMD, [&] {
        ASSERT_TRUE(popup());
        screen.keyboard().tap('S');
    });
    EXPECT_EQ(result, static_cast<UINT>(id_save));
    // Delivers anything still queued, so a posted notification would show up in the checks for an
    // empty log.
    screen.pump();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(log.commands.empty());
}

TEST_F(PopupMenu, RightButtonSelectsOnlyWithTheFlag) {
    EXPECT_EQ(track(TPM_RETURNCMD | TPM_RIGHTBUTTON, [&] {
                  screen.mouse().click_at(item_centre(popup(), menu, 0), platform::testing::Button::right);
              }),
              static_cast<UINT>(id_open));
    EXPECT_EQ(track(TPM_RETURNCMD, [&] {
                  const Window window = popup();
                  screen.mouse().click_at(item_centre(window, menu, 0), platform::testing::Button::right);
                  // Without TPM_RIGHTBUTTON the right click chooses nothing and the menu stays
                  // open, so Escape has to end the modal call.
                  screen.keyboard().tap(VK_ESCAPE);
              }),
              0u);
}

TEST_F(PopupMenu, TheHighlightFollowsTheMouse) {
    track(TPM_RETURNCMD, [&] {
        const Window window = popup();
        const POINT save = item_centre(window, menu, 3);
        screen.mouse().move_to(save);
        // Samples 5 pixels in from the window's left edge, away from the label, and waits because
        // the repaint follows the mouse move.
        ASSERT_TRUE(screen.wait_until([&] { return screen.pixel(POINT{window.rect().left + 5, save.y}) ==
                                                   GetSysColor(COLOR_HIGHLIGHT); }));
        EXPECT_EQ(screen.pixel(POINT{window.rect().left + 5, item_centre(window, menu, 0).y}),
                  GetSysColor(COLOR_MENU));
        screen.keyboard().tap(VK_ESCAPE);
    });
}

TEST_F(PopupMenu, QuitEndsTheMenuAndStaysQueued) {
    // Taken outside the script, so the message reaches the thread that runs the menu whichever
    // thread the script runs on.
    const DWORD thread = GetCurrentThreadId();
    EXPECT_EQ(track(TPM_RETURNCMD, [&] {
                  ASSERT_TRUE(popup());
                  PostThreadMessageA(thread, WM_QUIT, 3, 0);
              }),
              0u);
    MSG msg;
    // The menu loop has to leave the quit message, with its exit code 3, for the caller's own
    // loop. Removing it here also keeps it from ending a later loop on this thread.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(PopupMenu, TheOwnerGoingEndsTheMenu) {
    // A timer of the owner's, run by the menu's own loop, destroys the owner.
    SetTimer(owner, 1, 50, [](HWND window, UINT, UINT_PTR, DWORD) { DestroyWindow(window); });
    // The script sends no input: only the owner's destruction can end the menu, and that counts as
    // a cancel.
    EXPECT_EQ(track(TPM_RETURNCMD, [&] { EXPECT_TRUE(screen.wait_until([&] { return !IsWindow(owner); })); }), 0u);
    EXPECT_FALSE(screen.find({.class_name = "#32768"}));
}

TEST_F(PopupMenu, RefusesBadMenusAndOwners) {
    const HMENU gone = CreatePopupMenu();
    DestroyMenu(gone);
    // Called directly instead of through `track`, because a refused call returns at once and never
    // enters a modal loop.
    EXPECT_FALSE(TrackPopupMenuEx(gone, TPM_RETURNCMD, 0, 0, owner, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_FALSE(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

    BOOL from_other_thread = TRUE;
    DWORD error = 0;
    std::thread other([&] {
        from_other_thread = TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, owner, nullptr);
        // The last error is kept per thread, so it has to be read on the thread that made the
        // call.
        error = GetLastError();
    });
    other.join();
    EXPECT_FALSE(from_other_thread);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_WINDOW_OF_OTHER_THREAD));
}

} // namespace
