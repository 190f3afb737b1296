// The system menu: each window's own copy, its items for the window's styles, and what
// choosing one does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <platform/testing.h>
#include <platform/win32.h>
#include <platform/win32/menu.h>

#include "user/menu/system_menu.h"

namespace {

using platform::testing::Screen;

// Lists the ids in menu order. A separator shows up as 0, which is how the expected lists below
// write it.
std::vector<UINT> ids_of(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

bool grayed(HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

// Covers x 50 to 349 and y 50 to 249 on the screen, and caption_point relies on that placement.
// The window stays hidden unless `style` has WS_VISIBLE.
HWND make_window(DWORD style, DWORD ex_style = 0) {
    return CreateWindowExA(ex_style, "MenusSysParent", "Window", style, 50, 50, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
}

// "#32768" is the system's class name for popup menus, so this sees any visible menu and not just
// a system menu.
bool popup_open(const Screen& screen) {
    return static_cast<bool>(screen.find({.class_name = "#32768", .visible_only = true}));
}

class SystemMenu : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA cls{};
        // With the default procedure as the whole window procedure, the system menu behaviour
        // under test is the layer's own.
        cls.lpfnWndProc = &DefWindowProcA;
        cls.lpszClassName = "MenusSysParent";
        // Runs before each test with its result ignored, so a class still registered from an
        // earlier test serves as well.
        RegisterClassA(&cls);
    }
    Screen screen;
};

// `ids` holds the whole menu in order, with 0 for a separator, and `name` labels a failure.
struct StyleCase {
    DWORD style;
    std::vector<UINT> ids;
    const char* name;
};

class SystemMenuItems : public SystemMenu, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(SystemMenuItems, FollowTheWindowsStyles) {
    const StyleCase c = GetParam();
    const HWND window = make_window(c.style);
    ASSERT_TRUE(window);
    const HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_TRUE(menu) << c.name;
    EXPECT_EQ(ids_of(menu), c.ids) << c.name;
    char text[32];
    // SC_CLOSE is looked up by command, so one check fits both the three-entry and the seven-entry
    // menus. The tab in the text sets off the shortcut column.
    GetMenuStringA(menu, SC_CLOSE, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Close\tAlt+F4") << c.name;
    DestroyWindow(window);
}

// Adding WS_MINIMIZEBOX to the fixed dialog takes the list from three entries to all seven,
// including Size and Maximize, which that window can't use. The next test shows those grayed.
INSTANTIATE_TEST_SUITE_P(Styles, SystemMenuItems, ::testing::Values(
        StyleCase{WS_OVERLAPPEDWINDOW,
                  {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE},
                  "overlapped window"},
        StyleCase{WS_POPUP | WS_CAPTION | WS_SYSMENU, {SC_MOVE, 0, SC_CLOSE}, "fixed dialog"},
        StyleCase{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                  {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE},
                  "dialog with a minimize box"}));

TEST_F(SystemMenu, ItemsThatDoNotApplyAreGrayedWhenItOpens) {
    const HWND window = make_window(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    const HMENU menu = GetSystemMenu(window, FALSE);
    ShowWindow(window, SW_SHOW);
    // The gray states are brought up to date on opening, so the menu is opened and dismissed
    // before they are read. The first lambda opens it and the second acts on it while it is up.
    EXPECT_TRUE(screen.run_modal([&] { platform::user::open_system_menu(window, POINT{60, 70}, true); },
                                 [&] {
                                     // The key must wait for the popup: sent earlier, it would
                                     // find no menu to dismiss.
                                     ASSERT_TRUE(screen.wait_until([&] { return popup_open(screen); }));
                                     screen.keyboard().tap(VK_ESCAPE);
                                 }));
    // The window is neither minimized nor maximized, so there is nothing to restore. It has no
    // sizing border and no maximize box, which rules out Size and Maximize, while its minimize box
    // keeps Minimize available.
    EXPECT_TRUE(grayed(menu, SC_RESTORE));
    EXPECT_TRUE(grayed(menu, SC_SIZE));
    EXPECT_TRUE(grayed(menu, SC_MAXIMIZE));
    EXPECT_FALSE(grayed(menu, SC_MINIMIZE));
    EXPECT_FALSE(grayed(menu, SC_MOVE));
    EXPECT_FALSE(grayed(menu, SC_CLOSE));
    EXPECT_TRUE(IsWindow(window));  // Escape chose nothing
    DestroyWindow(window);
}

TEST_F(SystemMenu, CloseFromTheMenuClosesTheWindow) {
    const HWND window = make_window(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_TRUE(screen.run_modal([&] { platform::user::open_system_menu(window, POINT{60, 70}, true); },
                                 [&] {
                                     ASSERT_TRUE(screen.wait_until([&] { return popup_open(screen); }));
                                     // C is the underlined letter of "&Close", so this one key
                                     // chooses the item without arrows or Enter.
                                     screen.keyboard().tap('C');
                                 }));
    // WM_SYSCOMMAND(SC_CLOSE) was posted; DefWindowProc makes it WM_CLOSE, which destroys.
    EXPECT_TRUE(screen.wait_until([&] { return !IsWindow(window); }));
}

// The first point of the caption row (y 62) that answers `hit`, a few pixels in.
POINT caption_point(HWND window, LRESULT hit) {
    // Scans the full width of a window from make_window, 12 pixels below its top edge. If the
    // first match is at x 54, the result is {57, 62}, just inside the area instead of on its edge.
    // With no match the result is {-1, -1}, so callers test for x >= 0.
    for (LONG x = 50; x < 350; ++x)
        if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, 62)) == hit) return POINT{x + 3, 62};
    return POINT{-1, -1};
}

enum class Way { alt_space, click_on_icon, right_click_on_icon, right_click_on_caption };

struct OpeningCase {
    Way way;
    const char* name;
};

// GoogleTest finds this by overload and prints the name for the parameter instead of the struct's
// raw bytes.
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class SystemMenuOpening : public SystemMenu, public ::testing::WithParamInterface<OpeningCase> {};

// A person opens it, then picks Close.
TEST_P(SystemMenuOpening, ThenCloseClosesTheWindow) {
    const OpeningCase c = GetParam();
    const HWND window = make_window(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Keyboard input goes to the focused window, so the Alt+Space case depends on these two calls.
    SetForegroundWindow(window);
    SetFocus(window);
    screen.pump();
    // WM_NCHITTEST tells the icon from the rest of the caption, so the test needs no fixed pixel
    // positions for them.
    const POINT icon = caption_point(window, HTSYSMENU);
    const POINT caption = caption_point(window, HTCAPTION);
    ASSERT_GE(icon.x, 0) << "no caption icon";
    ASSERT_GE(caption.x, 0) << "no caption";
    POINT menu_corner{};
    EXPECT_TRUE(screen.run_modal(
        [&] {
            switch (c.way) {
            case Way::alt_space: screen.keyboard().chord({VK_MENU, VK_SPACE}); break;
            case Way::click_on_icon: screen.mouse().click_at(icon); break;
            case Way::right_click_on_icon: screen.mouse().right_click_at(icon); break;
            case Way::right_click_on_caption: screen.mouse().right_click_at(caption); break;
            }
        },
        [&] {
            ASSERT_TRUE(screen.wait_until([&] { return popup_open(screen); }));
            // The corner has to be read while the popup is up, since choosing Close takes it away.
            // It is kept in `menu_corner` for the comparison after the modal run.
            const auto frame = screen.find({.class_name = "#32768", .visible_only = true}).rect();
            menu_corner = POINT{frame.left, frame.top};
            screen.keyboard().tap('C');
        }))
        << c.name;
    EXPECT_TRUE(screen.wait_until([&] { return !IsWindow(window); })) << c.name;
    // A right click opens it where the pointer is.
    if (c.way == Way::right_click_on_caption) {
        EXPECT_EQ(menu_corner.x, caption.x);
        EXPECT_EQ(menu_corner.y, caption.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SystemMenuOpening, ::testing::Values(
        OpeningCase{Way::alt_space, "Alt+Space"},
        OpeningCase{Way::click_on_icon, "a click on the caption icon"},
        OpeningCase{Way::right_click_on_icon, "a right click on the caption icon"},
        OpeningCase{Way::right_click_on_caption, "a right click on the caption"}));

// A window procedure is a plain function with no link to the test object, so the log is static. It
// outlives a test, and whoever uses it must clear it first.
struct ContextMenuLog {
    inline static std::vector<std::pair<HWND, POINT>> asked;
    static LRESULT CALLBACK parent_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        // `wparam` names the window that was clicked and `lparam` packs the screen point into two
        // 16-bit halves. The SHORT casts keep the sign: 0xFFF6 becomes -10, not 65526, for a point
        // left of or above the primary screen's origin.
        if (message == WM_CONTEXTMENU)
            asked.emplace_back(reinterpret_cast<HWND>(wparam),
                               POINT{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))});
        return DefWindowProcA(window, message, wparam, lparam);
    }
};

// A right click in a child asks its parent for a context menu, naming the child and the point
// on the screen; the client area has no system menu.
TEST_F(SystemMenu, ARightClickInAChildAsksItsParentForAContextMenu) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = &ContextMenuLog::parent_procedure;
    cls.lpszClassName = "MenusContextParent";
    RegisterClassA(&cls);
    const HWND parent = CreateWindowExA(0, "MenusContextParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        50, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    // The child uses the fixture's class, whose procedure is DefWindowProcA. That default handling
    // turns the right click into WM_CONTEXTMENU and hands it up to the parent.
    const HWND child = CreateWindowExA(0, "MenusSysParent", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50,
                                       parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child);
    ContextMenuLog::asked.clear();
    // Client coordinates, inside the child's 100 by 50 area. The mouse and the logged message both
    // use screen coordinates, hence the conversion.
    POINT inside{20, 30};
    ClientToScreen(child, &inside);
    screen.mouse().right_click_at(inside);
    screen.pump();
    ASSERT_EQ(ContextMenuLog::asked.size(), 1u);
    EXPECT_EQ(ContextMenuLog::asked[0].first, child);
    EXPECT_EQ(ContextMenuLog::asked[0].second.x, inside.x);
    EXPECT_EQ(ContextMenuLog::asked[0].second.y, inside.y);
    // The parent's procedure also passes the message on to DefWindowProcA, which must not open a
    // system menu for a point outside the caption.
    EXPECT_FALSE(popup_open(screen));
    DestroyWindow(parent);
}

TEST_F(SystemMenu, TheCopyIsTheWindowsOwnUntilReverted) {
    const HWND window = make_window(WS_OVERLAPPEDWINDOW);
    const HWND other = make_window(WS_OVERLAPPEDWINDOW);
    const HMENU menu = GetSystemMenu(window, FALSE);
    EXPECT_EQ(GetSystemMenu(window, FALSE), menu);
    EXPECT_NE(GetSystemMenu(other, FALSE), menu);
    ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 0x10, "&About..."));
    // Seven standard entries plus the separator and the About item make nine. Asking for the menu
    // again shows that the edits stay with the window's copy.
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(window, FALSE)), 9);

    // Reverting returns null and destroys the edited copy, so the old handle must be dropped. The
    // next call with FALSE builds a new menu with the standard seven entries.
    EXPECT_EQ(GetSystemMenu(window, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(menu));
    const HMENU fresh = GetSystemMenu(window, FALSE);
    EXPECT_EQ(GetMenuItemCount(fresh), 7);
    DestroyWindow(window);
    DestroyWindow(other);
}

TEST_F(SystemMenu, NoneWithoutSysMenuStyleOrWindow) {
    const HWND plain = make_window(WS_POPUP | WS_CAPTION);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    DestroyWindow(plain);
    // The same handle now names a destroyed window. Clearing the last error first ties the code
    // checked below to this call, not to an earlier one.
    SetLastError(0);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(GetSystemMenu(nullptr, FALSE), nullptr);
}

TEST_F(SystemMenu, ADestroyedWindowsCopyIsDestroyedToo) {
    const HWND window = make_window(WS_OVERLAPPEDWINDOW);
    // The handle must be fetched while the window exists, because a destroyed window yields null.
    const HMENU menu = GetSystemMenu(window, FALSE);
    DestroyWindow(window);
    const HWND next = make_window(WS_OVERLAPPEDWINDOW);
    GetSystemMenu(next, FALSE);  // any later use tidies the copies of windows that are gone
    EXPECT_FALSE(IsMenu(menu));
    DestroyWindow(next);
}

} // namespace
