/*
 * Works out which part of a top-level window's surface a DC may draw on and where its origin lies
 * there. The region starts as the wanted rectangle and can only shrink, as ancestors, siblings and
 * children are cut from it. This is done in screen coordinates, where windows at different depths
 * can be compared, and the result is shifted to the surface at the end.
 */
#include "user/paint/visible_region.h"

#include "user/geometry/coordinates.h"
#include "user/geometry/rects.h"
#include "user/window/tree.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

RECT client_on_screen(const Window& window) {
    const POINT origin = client_origin_locked(window);
    return offset(at_origin(window.client), origin.x, origin.y);
}

// Removes the visible siblings above `window` that overlap it.
void clip_siblings_above(const Window& window, gdi::Region& region) {
    if (!window.parent) return;
    for (const auto& sibling : window.parent->children) {
        // Siblings are listed from the top down, so those after the window lie beneath it and do
        // not hide it.
        if (sibling.get() == &window) return;
        if (sibling->visible()) region -= gdi::Region(screen_rect_locked(*sibling));
    }
}

} // namespace

POINT surface_origin_locked(const Window& window, DcArea area) {
    const Window& top = top_level_locked(const_cast<Window&>(window));
    const RECT top_rect = screen_rect_locked(top);
    const POINT corner = area == DcArea::client ? client_origin_locked(window)
                                                : POINT{screen_rect_locked(window).left,
                                                        screen_rect_locked(window).top};
    // A client corner at screen (110, 130) in a top-level window at (100, 100) gives (10, 30).
    return POINT{corner.x - top_rect.left, corner.y - top_rect.top};
}

gdi::Region visible_region_locked(const Window& window, DcArea area) {
    // An empty region still lets a DC be made for such a window, but its drawing has no effect.
    if (!shown_locked(window) || window.gone || &window == &desktop()) return {};
    const RECT client = client_on_screen(window);
    gdi::Region region(area == DcArea::client ? client : screen_rect_locked(window));
    if (area == DcArea::frame) region -= gdi::Region(client);
    const Window& top = top_level_locked(const_cast<Window&>(window));
    // Each ancestor's own WS_CLIPSIBLINGS counts, so a window also loses what covers its parent.
    // The climb stops at the top-level window: other top-level windows have surfaces of their own
    // and cut nothing away.
    for (const Window* w = &window; w != &top; w = w->parent) {
        region &= gdi::Region(client_on_screen(*w->parent));
        if (w->style & WS_CLIPSIBLINGS) clip_siblings_above(*w, region);
    }
    if (window.style & WS_CLIPCHILDREN)
        for (const auto& child : window.children)
            if (child->visible()) region -= gdi::Region(screen_rect_locked(*child));
    const RECT top_rect = screen_rect_locked(top);
    region.offset(-top_rect.left, -top_rect.top);
    return region;
}

} // namespace platform::user
