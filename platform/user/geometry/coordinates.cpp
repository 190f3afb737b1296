/*
 * Turns window rectangles, stored relative to the parent's client area, into screen coordinates.
 * client_origin_locked and parent_origin_locked call each other up the parent chain, adding a
 * client offset at each level, until a window without a parent contributes zero.
 */
#include "user/geometry/coordinates.h"

#include "user/geometry/rects.h"

namespace platform::user {

namespace {

POINT parent_origin_locked(const Window& window) {
    return window.parent ? client_origin_locked(*window.parent) : POINT{0, 0};
}

} // namespace

POINT client_origin_locked(const Window& window) {
    const POINT base = parent_origin_locked(window);
    return POINT{base.x + window.client.left, base.y + window.client.top};
}

RECT screen_rect_locked(const Window& window) {
    const POINT base = parent_origin_locked(window);
    return offset(window.rect, base.x, base.y);
}

bool shown_locked(const Window& window) {
    for (const Window* w = &window; w; w = w->parent)
        if (!w->visible()) return false;
    return true;
}

} // namespace platform::user
