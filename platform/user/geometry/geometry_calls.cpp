// Window rectangles, coordinate mapping and finding the window at a point.
#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/geometry/coordinates.h"
#include "user/geometry/rects.h"
#include "user/window/frame.h"
#include "user/window/window_pos.h"
#include "user/window/send.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

// The screen offset of a window's client area; the screen itself for NULL.
bool client_offset(HWND handle, POINT& origin) {
    if (!handle) {
        origin = POINT{0, 0};
        return true;
    }
    const auto window = user::checked_window(handle);
    if (!window) return false;
    user::WindowLock lock(user::window_mutex());
    origin = user::client_origin_locked(*window);
    return true;
}

// Whether the window answers WM_NCHITTEST with HTTRANSPARENT; only the caller's own windows
// are asked, as the platform does.
bool transparent_at(const user::Window& window, POINT screen) {
    // A window of another thread counts as opaque without being asked.
    if (window.thread_id != GetCurrentThreadId()) return false;
    return user::call_procedure(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT;
}

// The deepest visible, enabled-or-top-level window under the point among `list`, searching
// children before their parent.
HWND window_at(const std::vector<std::shared_ptr<user::Window>>& list, POINT screen) {
    for (const auto& candidate : list) {
        std::vector<std::shared_ptr<user::Window>> children;
        {
            // The lock covers only the tests and the copy of the child list. It is released before
            // the recursion, which takes it again, and before transparent_at, which calls a window
            // procedure; the copied shared pointers keep the children alive meanwhile.
            user::WindowLock lock(user::window_mutex());
            if (!candidate->visible()) continue;
            // A disabled child is skipped together with everything below it, so the point falls to
            // a later sibling or to the parent. A disabled top-level window can still be found.
            if (candidate->is_child() && (candidate->style & WS_DISABLED)) continue;
            if (!user::contains(user::screen_rect_locked(*candidate), screen)) continue;
            const RECT client = user::offset(user::at_origin(candidate->client),
                                             user::client_origin_locked(*candidate).x,
                                             user::client_origin_locked(*candidate).y);
            // A point on the frame, outside the client area, leaves the list empty, so only the
            // candidate itself can be the answer; the same holds for a minimized window.
            if (user::contains(client, screen) && !(candidate->style & WS_MINIMIZE))
                children = candidate->children;
        }
        if (HWND found = window_at(children, screen)) return found;
        // A transparent window is passed over and the search goes on with the next one in the
        // list; if the whole list yields nothing, the caller's own candidate gets its turn.
        if (!transparent_at(*candidate, screen)) return candidate->handle;
    }
    return nullptr;
}

} // namespace

BOOL SetWindowPos(HWND handle, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    if (window.get() == &user::desktop()) return platform::fail(ERROR_ACCESS_DENIED);
    return user::set_window_pos(*window, insert_after, x, y, cx, cy, flags);
}

// The null insert_after has no effect because SWP_NOZORDER is set; a false repaint adds
// SWP_NOREDRAW.
BOOL MoveWindow(HWND handle, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(handle, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL GetWindowRect(HWND handle, LPRECT rect) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER);
    user::WindowLock lock(user::window_mutex());
    *rect = user::screen_rect_locked(*window);
    return TRUE;
}

// The stored client rectangle is relative to the parent, so it is shifted to start at 0,0, and
// right and bottom become the width and height.
BOOL GetClientRect(HWND handle, LPRECT rect) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER);
    user::WindowLock lock(user::window_mutex());
    *rect = user::at_origin(window->client);
    return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
    POINT origin;
    if (!client_offset(handle, origin)) return FALSE;
    if (!point) return platform::fail(ERROR_INVALID_PARAMETER);
    point->x = user::wrap_add(point->x, origin.x);
    point->y = user::wrap_add(point->y, origin.y);
    return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point) {
    POINT origin;
    if (!client_offset(handle, origin)) return FALSE;
    if (!point) return platform::fail(ERROR_INVALID_PARAMETER);
    point->x = user::wrap_sub(point->x, origin.x);
    point->y = user::wrap_sub(point->y, origin.y);
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a;
    POINT b;
    if (!client_offset(from, a) || !client_offset(to, b)) return 0;
    // The difference of the two client origins is one offset for all points: from an origin of
    // (100, 50) to one of (30, 20) it is (70, 30), so the point (5, 5) becomes (75, 35).
    const LONG dx = a.x - b.x;
    const LONG dy = a.y - b.y;
    // A null array skips the loop, and the offset is still returned.
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x = user::wrap_add(points[i].x, dx);
        points[i].y = user::wrap_add(points[i].y, dy);
    }
    // Zero is also the proper result when both origins coincide, so clearing the last error lets a
    // caller tell that case from a failure.
    SetLastError(ERROR_SUCCESS);
    // The casts keep the low 16 bits of each offset, so a negative one does not spill into the
    // other half: -10 is stored as 0xFFF6.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT point) {
    std::vector<std::shared_ptr<user::Window>> tops;
    {
        user::WindowLock lock(user::window_mutex());
        // The list is copied so that the lock is free again before window_at, which takes it for
        // each window in turn.
        tops = user::desktop().children;
    }
    return window_at(tops, point);
}

HWND ChildWindowFromPoint(HWND parent_handle, POINT point) {
    const auto parent = user::checked_window(parent_handle);
    if (!parent) return nullptr;
    user::WindowLock lock(user::window_mutex());
    // The point is in the parent's client coordinates, the same space the children's rectangles
    // are stored in, so nothing is converted. Outside the client area the answer is null; inside
    // it, but over no child, it is the parent.
    if (!user::contains(user::at_origin(parent->client), point)) return nullptr;
    // Only direct children are looked at, and hidden or disabled ones count too; the first match
    // in list order wins.
    for (const auto& child : parent->children)
        if (user::contains(child->rect, point)) return child->handle;
    return parent_handle;
}

BOOL IsIconic(HWND handle) {
    const auto window = user::window_of(handle);
    if (!window) return FALSE;
    user::WindowLock lock(user::window_mutex());
    return (window->style & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND handle) {
    const auto window = user::window_of(handle);
    if (!window) return FALSE;
    user::WindowLock lock(user::window_mutex());
    return (window->style & WS_MAXIMIZE) != 0;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style) {
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER);
    // With the scroll bar bits masked out, scroll bars add nothing to the insets.
    const user::FrameInsets insets = user::frame_insets(style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL), ex_style);
    rect->left = user::wrap_sub(rect->left, insets.left);
    // A menu adds a single row: with a top inset of 30 and a menu height of 20, a top of 0 becomes
    // -50.
    rect->top = user::wrap_sub(rect->top, insets.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0));
    rect->right = user::wrap_add(rect->right, insets.right);
    rect->bottom = user::wrap_add(rect->bottom, insets.bottom);
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}
