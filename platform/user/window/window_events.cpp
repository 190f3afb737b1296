#include "user/window/window_events.h"

#include "user/geometry/rects.h"
#include "user/input/focus.h"
#include "user/paint/top_level.h"
#include "user/paint/update_region.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// What a move, resize, show or hide leaves to be painted again. Window lock held.
void repaint_locked(Window& window, const WindowPlacementChange& change) {
    if (change.flags & SWP_NOREDRAW) return;
    const bool visible = window.visible();
    const bool moved = !(window.rect == change.old_rect);
    const bool resized = width(window.rect) != width(change.old_rect) ||
                         height(window.rect) != height(change.old_rect);
    const bool restacked = !(change.flags & SWP_NOZORDER);
    const bool child = window.is_child() && window.parent;
    // A child's pixels are its parent's: where it was must be painted again.
    if (child && change.was_visible && (!visible || moved || restacked)) {
        gdi::Region uncovered(change.old_rect);
        uncovered.offset(-window.parent->client.left, -window.parent->client.top);
        invalidate_locked(*window.parent, uncovered, true, Children::with_parent);
    }
    if (!visible) return;
    const bool shown = !change.was_visible;
    const bool reframed = (change.flags & SWP_FRAMECHANGED) != 0;
    if (shown || resized || reframed || (child && (moved || restacked))) invalidate_all_locked(window);
}

} // namespace

void window_placed(Window& window, const WindowPlacementChange& change) {
    bool top_level;
    {
        WindowLock lock(window_mutex());
        top_level = !window.is_child();
    }
    if (top_level) top_level_placed(window, change);
    {
        WindowLock lock(window_mutex());
        repaint_locked(window, change);
    }
    if ((change.flags & SWP_HIDEWINDOW) && change.was_visible) input_leaves(window, false, false);
    // A top-level window shown without SWP_NOACTIVATE becomes the active window.
    if ((change.flags & SWP_SHOWWINDOW) && top_level && !(change.flags & SWP_NOACTIVATE))
        activate(&window, WA_ACTIVE);
}

void window_destroying(Window& window, bool silent) { input_leaves(window, true, silent); }

} // namespace platform::user
