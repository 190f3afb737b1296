/*
 * Takes a placement request through its messages to the stored geometry. set_window_pos carries it
 * to the window's thread, where set_window_pos_here lets the procedure adjust it and works out the
 * new rectangles. apply then stores them, along with visibility and z-order, in one locked step
 * and records the old state for window_placed. The lock is released around every procedure call,
 * so the window can change or go away between the steps.
 */
#include "user/window/window_pos.h"

#include <algorithm>

#include "user/geometry/rects.h"
#include "user/window/send.h"
#include "user/window/window_events.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// Callers cannot pass in the two client flags: the mask comes to 0x67FF, and apply sets them from
// the real geometry.
constexpr UINT public_flags = 0x77FF & ~(swp_noclientsize | swp_noclientmove);

bool is_topmost(const Window& w) { return (w.ex_style & WS_EX_TOPMOST) != 0; }

// Places `window` (already out of `list`) at the top of its band: topmost windows above the
// others, and a window that is not topmost below all that are.
void insert_at_top(std::vector<std::shared_ptr<Window>>& list, std::shared_ptr<Window> window) {
    // Relies on the list already having its topmost windows first. With topmost T1 and T2 before
    // A, a plain window lands between T2 and A; if all are topmost it goes to the end.
    auto at = list.begin();
    if (!is_topmost(*window))
        at = std::find_if(list.begin(), list.end(), [](const auto& w) { return !is_topmost(*w); });
    list.insert(at, std::move(window));
}

bool apply(Window& window, WINDOWPOS& pos, const RECT& new_rect, const RECT& new_client,
           WindowPlacementChange& change) {
    WindowLock lock(window_mutex());
    // The procedure has just run and may have destroyed the window; nothing is stored then, and
    // the whole call reports false.
    if (window.gone.load(std::memory_order_relaxed)) return false;
    change.old_rect = window.rect;
    change.old_client = window.client;
    change.was_visible = window.visible();
    window.rect = new_rect;
    window.client = new_client;
    if (pos.flags & SWP_SHOWWINDOW) window.style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) window.style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (!(pos.flags & SWP_NOZORDER)) restack_locked(window, pos.hwndInsertAfter);
    // A client area going from (0,0,100,50) to (10,10,110,60) kept its size but not its place, so
    // only swp_noclientsize is added. The flags go into pos itself, which WM_WINDOWPOSCHANGED
    // later carries.
    if (width(new_client) == width(change.old_client) &&
        height(new_client) == height(change.old_client))
        pos.flags |= swp_noclientsize;
    if (new_client.left == change.old_client.left && new_client.top == change.old_client.top)
        pos.flags |= swp_noclientmove;
    change.flags = pos.flags;
    return true;
}

LRESULT set_window_pos_here(Window& window, HWND insert_after, int x, int y, int cx, int cy,
                            UINT flags) {
    WINDOWPOS pos{window.handle, insert_after, x, y, cx, cy, flags & public_flags};
    RECT old_rect;
    RECT old_client;
    {
        WindowLock lock(window_mutex());
        old_rect = window.rect;
        old_client = window.client;
    }
    // Parts the caller left out are filled with the current values, so the procedure sees real
    // numbers in WM_WINDOWPOSCHANGING.
    if (pos.flags & SWP_NOMOVE) {
        pos.x = old_rect.left;
        pos.y = old_rect.top;
    }
    if (pos.flags & SWP_NOSIZE) {
        pos.cx = width(old_rect);
        pos.cy = height(old_rect);
    }
    if (!(pos.flags & SWP_NOSENDCHANGING))
        call_procedure(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // What the procedure left in the structure decides.
    const int new_x = (pos.flags & SWP_NOMOVE) ? old_rect.left : window_position(pos.x);
    const int new_y = (pos.flags & SWP_NOMOVE) ? old_rect.top : window_position(pos.y);
    const int new_cx = (pos.flags & SWP_NOSIZE) ? width(old_rect) : window_extent(pos.cx);
    const int new_cy = (pos.flags & SWP_NOSIZE) ? height(old_rect) : window_extent(pos.cy);
    const RECT new_rect{new_x, new_y, new_x + new_cx, new_y + new_cy};
    // A pure move shifts the client area by the same distance: from (10,10) to (30,15) it goes 20
    // right and 5 down, without asking the procedure.
    RECT new_client = offset(old_client, new_x - old_rect.left, new_y - old_rect.top);
    const bool resized = new_cx != width(old_rect) || new_cy != height(old_rect);
    if (resized || (pos.flags & SWP_FRAMECHANGED)) {
        // The procedure receives the new window, old window and old client rectangles, and
        // overwrites the first with the new client area. If it leaves that one alone, the client
        // area fills the window.
        NCCALCSIZE_PARAMS params{{new_rect, old_rect, old_client}, &pos};
        call_procedure(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        new_client = params.rgrc[0];
    }
    WindowPlacementChange change;
    if (!apply(window, pos, new_rect, new_client, change)) return FALSE;
    // window_placed takes the window lock itself, so it has to run after apply has released it.
    window_placed(window, change);
    call_procedure(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

} // namespace

void restack_locked(Window& window, HWND insert_after) {
    if (!window.parent) return;
    auto& list = window.parent->children;
    const auto self = std::find_if(list.begin(), list.end(),
                                   [&](const auto& w) { return w.get() == &window; });
    if (self == list.end()) return;
    // Only the desktop has no parent, so a parent without one means a top-level window. The
    // topmost style is changed before the insertion because insert_at_top picks the band by it.
    const bool top_level = window.parent->parent == nullptr;
    if (insert_after == HWND_TOPMOST && top_level) window.ex_style |= WS_EX_TOPMOST;
    if (insert_after == HWND_NOTOPMOST && top_level) window.ex_style &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    // Taking the pointer out first keeps the window alive through the erase. The erase also
    // invalidates iterators, which is why the sibling is looked up afterwards.
    std::shared_ptr<Window> moving = std::move(*self);
    list.erase(self);
    if (insert_after == HWND_BOTTOM) {
        list.push_back(std::move(moving));
        return;
    }
    const auto sibling = std::find_if(list.begin(), list.end(),
                                      [&](const auto& w) { return w->handle == insert_after; });
    // In [A, B, C], moving C after A gives [A, C, B]. HWND_TOP is null and could match a sibling
    // that has no handle yet, so it is excluded here.
    if (sibling != list.end() && insert_after != HWND_TOP) {
        list.insert(sibling + 1, std::move(moving));
        return;
    }
    // HWND_TOP, the topmost values and handles that are not siblings all end here; children have
    // no topmost band and simply go first.
    if (top_level)
        insert_at_top(list, std::move(moving));
    else
        list.insert(list.begin(), std::move(moving));
}

WPARAM size_kind(const Window& window) {
    WindowLock lock(window_mutex());
    // Minimized wins when both style bits are set.
    if (window.style & WS_MINIMIZE) return SIZE_MINIMIZED;
    if (window.style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

bool set_window_pos(Window& window, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    return run_on_thread_of(window, [&] {
        return set_window_pos_here(window, insert_after, x, y, cx, cy, flags);
    }) != 0;
}

} // namespace platform::user
