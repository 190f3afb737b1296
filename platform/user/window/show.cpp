/*
 * Carries out ShowWindow on the window's own thread. The command is looked up in a table that says
 * whether it shows, activates or changes the shape; reshape then updates the minimized and
 * maximized bits and picks a rectangle, and one set_window_pos call applies the move, visibility
 * and activation together.
 */
#include "user/window/show.h"

#include <platform/win32/window.h>

#include "user/geometry/rects.h"
#include "user/window/min_max.h"
#include "user/window/send.h"
#include "user/window/window_pos.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// Where minimized top-level windows go: off the screen, as with a shell that keeps them on a
// task bar.
constexpr POINT minimized_place{-32000, -32000};
constexpr SIZE minimized_size{160, 24};

// `keep` leaves the minimized or maximized state alone, so the command affects visibility only.
enum class Shape { keep, minimize, maximize, restore };

struct Command {
    int command;
    bool shows;
    bool activates;
    Shape shape;
};

// The order matters: command_of falls back to index 5, so SW_SHOW has to stay the sixth entry.
constexpr Command commands[] = {
    {SW_HIDE, false, false, Shape::keep},
    {SW_SHOWNORMAL, true, true, Shape::restore},
    {SW_SHOWMINIMIZED, true, true, Shape::minimize},
    {SW_SHOWMAXIMIZED, true, true, Shape::maximize},
    {SW_SHOWNOACTIVATE, true, false, Shape::restore},
    {SW_SHOW, true, true, Shape::keep},
    {SW_MINIMIZE, true, false, Shape::minimize},
    {SW_SHOWMINNOACTIVE, true, false, Shape::minimize},
    {SW_SHOWNA, true, false, Shape::keep},
    {SW_RESTORE, true, true, Shape::restore},
    {SW_SHOWDEFAULT, true, true, Shape::restore},
};

const Command& command_of(int command) {
    for (const Command& c : commands)
        if (c.command == command) return c;
    return commands[5]; // unknown commands show, as SW_SHOW does
}

// Changes the minimized / maximized state; returns the rectangle to move to, if any.
bool reshape(Window& window, Shape shape, RECT& target) {
    if (shape == Shape::keep) return false;
    MINMAXINFO limits{};
    // Done before the lock is taken, since min_max_info takes it itself and calls the window's
    // procedure.
    if (shape == Shape::maximize) limits = min_max_info(window);
    WindowLock lock(window_mutex());
    const DWORD state = window.style & (WS_MINIMIZE | WS_MAXIMIZE);
    // Saved only from the normal state. Going from maximized to minimized would otherwise replace
    // it with the maximized rectangle, and a later restore would have nothing to return to.
    if (!state) window.normal_rect = window.rect;
    window.style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
    switch (shape) {
    case Shape::minimize:
        window.style |= WS_MINIMIZE;
        target = window.is_child()
                     ? RECT{0, 0, minimized_size.cx, minimized_size.cy}
                     : RECT{minimized_place.x, minimized_place.y,
                            minimized_place.x + minimized_size.cx,
                            minimized_place.y + minimized_size.cy};
        // False when the window was already minimized, so repeating the command does not move it.
        return state != WS_MINIMIZE;
    case Shape::maximize:
        window.style |= WS_MAXIMIZE;
        // Turns position and size into edges: a left of -4 with a width of 808 gives a right of
        // 804.
        target = RECT{limits.ptMaxPosition.x, limits.ptMaxPosition.y,
                      limits.ptMaxPosition.x + limits.ptMaxSize.x,
                      limits.ptMaxPosition.y + limits.ptMaxSize.y};
        return state != WS_MAXIMIZE;
    case Shape::restore:
        target = window.normal_rect;
        return state != 0;
    case Shape::keep: break;
    }
    return false;
}

bool show_window_here(Window& window, int command) {
    const Command& c = command_of(command);
    bool was_visible;
    bool child;
    {
        WindowLock lock(window_mutex());
        was_visible = window.visible();
        child = window.is_child();
    }
    if (!c.shows && !was_visible) return false;
    // Sent only when visibility is about to change, before the change is made and with the lock
    // released.
    if (c.shows != was_visible)
        call_procedure(window, WM_SHOWWINDOW, c.shows ? TRUE : FALSE, 0);
    RECT target{};
    const bool reshaped = reshape(window, c.shape, target);
    // Nothing left to do, so SW_SHOW on a visible window neither activates nor raises it.
    if (c.shows == was_visible && !reshaped) return was_visible;
    UINT flags = c.shows ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    // Children and windows being hidden are not activated and keep their place in the z-order.
    if (!c.activates || child || !c.shows) flags |= SWP_NOACTIVATE;
    if (child || !c.shows) flags |= SWP_NOZORDER;
    if (reshaped)
        set_window_pos(window, HWND_TOP, target.left, target.top, width(target), height(target),
                       flags | SWP_FRAMECHANGED);
    else
        set_window_pos(window, HWND_TOP, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
    return was_visible;
}

} // namespace

bool show_window(Window& window, int command) {
    // show_window_here calls the window's procedure directly, which is why it has to run on the
    // owning thread.
    return run_on_thread_of(window, [&] { return show_window_here(window, command); }) != 0;
}

} // namespace platform::user

BOOL ShowWindow(HWND handle, int command) {
    const auto window = platform::user::checked_window(handle);
    if (!window || window.get() == &platform::user::desktop()) return FALSE;
    return platform::user::show_window(*window, command);
}
