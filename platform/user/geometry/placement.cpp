// GetWindowPlacement / SetWindowPlacement: the normal rectangle and the show state.
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/dialog/window_placement.h"
#include "user/geometry/rects.h"
#include "user/window/show.h"
#include "user/window/window_pos.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

// The program may write the structure's 32-bit size as a number, or our own sizeof.
bool valid_length(const WINDOWPLACEMENT* placement) {
    return placement && (placement->length == sizeof(WINDOWPLACEMENT) || placement->length == 44);
}

// A top-level window whose normal rectangle would lie entirely off the screen (a placement
// saved on a larger screen, or a damaged one) is moved back onto it, keeping its size.
RECT normal_rect_for(const user::Window& window, const RECT& requested, const RECT& screen) {
    const RECT r = user::window_rect(requested);
    if (window.is_child() || !user::is_empty(user::intersection(r, screen))) return r;
    return user::dialog::kept_on_screen(r);
}

} // namespace

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    if (!valid_length(placement)) return platform::fail(ERROR_INVALID_PARAMETER);
    user::WindowLock lock(user::window_mutex());
    const DWORD state = window->style & (WS_MINIMIZE | WS_MAXIMIZE);
    placement->flags = 0;
    // Minimized wins when both style bits are set.
    placement->showCmd = state & WS_MINIMIZE ? SW_SHOWMINIMIZED
                         : state & WS_MAXIMIZE ? SW_SHOWMAXIMIZED
                                               : SW_SHOWNORMAL;
    placement->ptMinPosition = window->minimized_position;
    placement->ptMaxPosition = window->maximized_position;
    // While the window is minimized or maximized, its current rectangle belongs to that state, so
    // the normal one is read from normal_rect.
    placement->rcNormalPosition = state ? window->normal_rect : window->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND handle, const WINDOWPLACEMENT* placement) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    if (!valid_length(placement)) return platform::fail(ERROR_INVALID_PARAMETER);
    const RECT screen = user::dialog::screen_rect();
    bool normal;
    RECT r;
    {
        user::WindowLock lock(user::window_mutex());
        r = normal_rect_for(*window, placement->rcNormalPosition, screen);
        window->normal_rect = r;
        window->minimized_position = placement->ptMinPosition;
        window->maximized_position = placement->ptMaxPosition;
        normal = !(window->style & (WS_MINIMIZE | WS_MAXIMIZE));
    }
    if (normal)
        user::set_window_pos(*window, nullptr, r.left, r.top, user::width(r), user::height(r),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    user::show_window(*window, static_cast<int>(placement->showCmd));
    return TRUE;
}
