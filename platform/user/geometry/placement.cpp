// GetWindowPlacement / SetWindowPlacement: the normal rectangle and the show state.
#include <platform/win32/window.h>

#include "kernel/fail.h"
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
    bool normal;
    {
        user::WindowLock lock(user::window_mutex());
        // The rectangle is clamped before it is stored, so GetWindowPlacement may return other
        // numbers than were passed: a left of 40000 is kept as 32767.
        window->normal_rect = user::window_rect(placement->rcNormalPosition);
        window->minimized_position = placement->ptMinPosition;
        window->maximized_position = placement->ptMaxPosition;
        // Read under the lock but acted on after it is released, as the calls that move and show
        // the window run without it.
        normal = !(window->style & (WS_MINIMIZE | WS_MAXIMIZE));
    }
    const RECT r = user::window_rect(placement->rcNormalPosition);
    // A minimized or maximized window is not moved here; for it the new rectangle is only recorded
    // in normal_rect.
    if (normal)
        user::set_window_pos(*window, nullptr, r.left, r.top, user::width(r), user::height(r),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes last, so that the new normal rectangle and the minimized and maximized positions are
    // already stored when the show state changes.
    user::show_window(*window, static_cast<int>(placement->showCmd));
    return TRUE;
}
