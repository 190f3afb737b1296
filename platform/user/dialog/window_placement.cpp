/*
 * Works out where a frame belongs on the screen; the rectangle functions only calculate, and
 * keep_on_screen applies kept_on_screen to a real window.
 */
#include "user/dialog/window_placement.h"

#include <algorithm>

#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

namespace platform::user::dialog {

RECT screen_rect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

RECT kept_on_screen(RECT frame) {
    const RECT screen = screen_rect();
    // The min shifts left by whatever hangs over the right edge, and the max stops that shift at
    // the left edge. On a screen 800 wide, a frame from 700 to 900 moves by max(-700, -100) =
    // -100; one from 100 to 1000 moves by max(-100, -200) = -100 and ends up at left 0.
    const LONG dx = std::max(screen.left - frame.left, std::min<LONG>(0, screen.right - frame.right));
    const LONG dy = std::max(screen.top - frame.top, std::min<LONG>(0, screen.bottom - frame.bottom));
    return RECT{frame.left + dx, frame.top + dy, frame.right + dx, frame.bottom + dy};
}

RECT centred_over(const RECT& frame, const RECT& area) {
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG left = area.left + (area.right - area.left - width) / 2;
    const LONG top = area.top + (area.bottom - area.top - height) / 2;
    return RECT{left, top, left + width, top + height};
}

void keep_on_screen(HWND window) {
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) return;
    RECT frame;
    if (!GetWindowRect(window, &frame)) return;
    const RECT moved = kept_on_screen(frame);
    if (moved.left != frame.left || moved.top != frame.top)
        SetWindowPos(window, nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace platform::user::dialog
