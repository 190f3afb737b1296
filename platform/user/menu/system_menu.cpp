// GetSystemMenu: each window's own copy of the system menu, made on first use from its styles.
#include "user/menu/system_menu.h"

#include <map>
#include <mutex>

#include <platform/win32/menu.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/layer_lock.h"
#include "user/menu/menu_loop.h"

namespace platform::user {

namespace {

// The menus made here, keyed by window. The mutex guards the map, and GetSystemMenu holds it from
// the first look at the map until it returns.
struct Copies {
    std::mutex mutex;
    std::map<HWND, HMENU> menus;
};

Copies& copies() {
    // Allocated once and never deleted, so the table can still be used while static objects are
    // being destroyed at exit.
    static auto* all = new Copies;
    return *all;
}

struct DefaultItem {
    UINT id;
    const char* text;
};

// An entry with a null text is a separator. The text after the tab is the accelerator, shown at
// the right of the menu.
constexpr DefaultItem full_items[] = {
        {SC_RESTORE, "&Restore"}, {SC_MOVE, "&Move"},     {SC_SIZE, "&Size"},
        {SC_MINIMIZE, "Mi&nimize"}, {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
        {SC_CLOSE, "&Close\tAlt+F4"},
};
// A window that can neither be sized, minimized nor maximized.
constexpr DefaultItem fixed_items[] = {{SC_MOVE, "&Move"}, {0, nullptr}, {SC_CLOSE, "&Close\tAlt+F4"}};

// One of the three styles is enough to get the full menu; the items that do not apply are then
// grayed when it is opened.
bool is_fixed(DWORD style) { return !(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)); }

HMENU make_default(DWORD style) {
    const HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    const auto add = [&](const DefaultItem& item) {
        AppendMenuA(menu, item.text ? MF_STRING : MF_SEPARATOR, item.id, item.text);
    };
    if (is_fixed(style))
        for (const DefaultItem& item : fixed_items) add(item);
    else
        for (const DefaultItem& item : full_items) add(item);
    return menu;
}

// The items that do not apply to the window as it is now are grayed.
void update_states(HMENU menu, HWND window) {
    // Read afresh at each opening, since the window may have been minimized, maximized or restyled
    // since its menu was made. For a maximized window with all the boxes, Restore, Minimize and
    // Close are enabled while Move, Size and Maximize are gray.
    const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    const bool minimized = style & WS_MINIMIZE, maximized = style & WS_MAXIMIZE;
    const auto set = [&](UINT id, bool enabled) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    };
    set(SC_RESTORE, minimized || maximized);
    set(SC_MOVE, !maximized && !minimized);
    set(SC_SIZE, (style & WS_THICKFRAME) && !maximized && !minimized);
    set(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized);
    set(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized);
    set(SC_CLOSE, !(GetClassLongA(window, GCL_STYLE) & CS_NOCLOSE));
}

} // namespace

void open_system_menu(HWND window, POINT at, bool from_keyboard) {
    // This makes the menu on first use and gives null for a window without WS_SYSMENU, which ends
    // the call here.
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    update_states(menu, window);
    TrackRequest request;
    request.menu = menu;
    request.flags = TPM_LEFTBUTTON | TPM_RIGHTBUTTON;
    request.at = at;
    request.owner = window;
    request.system_menu = true;
    request.select_first = from_keyboard;
    const auto command = track_menu(request);
    // Nothing is posted when there is no result or the result is 0. The command is posted rather
    // than sent, so the window handles it from its message queue after this function has gone on.
    if (command && *command) PostMessageA(window, WM_SYSCOMMAND, *command, MAKELPARAM(at.x, at.y));
}

} // namespace platform::user

HMENU GetSystemMenu(HWND window, BOOL revert) {
    using namespace platform::user;
    if (!IsWindow(window)) return platform::fail<HMENU>(ERROR_INVALID_WINDOW_HANDLE);
    Copies& all = copies();
    LayerLock<std::mutex> lock(all.mutex);
    // Copies of windows that are gone are dropped here, as nothing else tells this table.
    for (auto it = all.menus.begin(); it != all.menus.end();) {
        // A stale entry is destroyed before it is erased, because the map holds the handle needed
        // for that. The erase hands back the next position, so the loop advances only for entries
        // it keeps.
        if (IsWindow(it->first)) {
            ++it;
            continue;
        }
        DestroyMenu(it->second);
        it = all.menus.erase(it);
    }
    const auto it = all.menus.find(window);
    // Reverting just drops the copy and returns null; the next call without revert builds a fresh
    // one from the styles the window has by then.
    if (revert) {
        if (it != all.menus.end()) {
            DestroyMenu(it->second);
            all.menus.erase(it);
        }
        return nullptr;
    }
    // The program may have destroyed the menu itself. The handle then fails IsMenu, and a new menu
    // replaces it in the table below.
    if (it != all.menus.end() && IsMenu(it->second)) return it->second;
    const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    if (!(style & WS_SYSMENU)) return nullptr;
    const HMENU menu = make_default(style);
    // A failed creation is not stored, so a later call tries again.
    if (menu) all.menus[window] = menu;
    return menu;
}
