/*
 * Keeps each window's record of what needs painting, an update region plus flags for the erase and
 * the frame, and reports to the window's queue whether a WM_PAINT is due. Invalidation and
 * validation walk down the child tree, shifting the area into each child's client coordinates on
 * the way. The functions named _locked rely on the caller's lock, while finish_paint takes it
 * itself and drops it before the window procedure runs.
 */
#include "user/paint/update_region.h"

#include "user/geometry/coordinates.h"
#include "user/geometry/rects.h"
#include "user/window/send.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

bool includes_children(const Window& window, Children children) {
    return children == Children::all ||
           (children == Children::with_parent && !(window.style & WS_CLIPCHILDREN));
}

// `area` (client coordinates of `parent`) as client coordinates of `child`.
gdi::Region in_child(gdi::Region area, const Window& child) {
    // A child whose client area starts at (10, 20) in its parent turns the parent's point (15, 25)
    // into (5, 5).
    area.offset(-child.client.left, -child.client.top);
    return area;
}

} // namespace

gdi::Region client_area_locked(const Window& window) { return gdi::Region(at_origin(window.client)); }

void sync_paint_locked(Window& window) {
    if (!window.queue) return;
    // Counts ancestors: 0 for a top-level window, 1 for its child. The queue hands out the
    // smallest depth first, so parents paint before their children.
    int depth = 0;
    for (const Window* up = window.parent; up; up = up->parent) ++depth;
    window.queue->set_needs_paint(window.handle, !window.update.empty() || window.frame_pending, depth);
}

void finish_paint(Window& window) {
    {
        WindowLock lock(window_mutex());
        if (!window.frame_pending) return;
        window.frame_pending = false;
        sync_paint_locked(window);
    }
    // Called after the lock is released, as the procedure may come back into functions that take
    // it.
    call_procedure(window, WM_NCPAINT, 1, 0);
}

void invalidate_locked(Window& window, gdi::Region area, bool erase, Children children) {
    if (!shown_locked(window) || window.gone) return;
    area &= client_area_locked(window);
    if (!area.empty()) {
        window.update |= area;
        window.erase_pending = window.erase_pending || erase;
        sync_paint_locked(window);
    }
    if (!includes_children(window, children)) return;
    for (const auto& child : window.children)
        if (child->visible()) invalidate_locked(*child, in_child(area, *child), erase, children);
}

void invalidate_all_locked(Window& window) {
    if (!shown_locked(window) || window.gone) return;
    window.frame_pending = !is_empty(window.rect);
    invalidate_locked(window, client_area_locked(window), true, Children::none);
    // Needed although invalidate_locked syncs too: with an empty client area it returns before
    // that, and a pending frame alone must still be reported.
    sync_paint_locked(window);
    for (const auto& child : window.children)
        if (child->visible()) invalidate_all_locked(*child);
}

void validate_locked(Window& window, const gdi::Region& area, Children children) {
    window.update -= area;
    if (window.update.empty()) window.erase_pending = false;
    sync_paint_locked(window);
    if (!includes_children(window, children)) return;
    for (const auto& child : window.children) validate_locked(*child, in_child(area, *child), children);
}

} // namespace platform::user
