/*
 * Carries a top-level window's creation, placement, title and destruction over to the backend,
 * which is given the window's handle each time. Changing window state is read under the window
 * lock, and the backend is called after its release. The surface is made on creation and replaced
 * when the size changes, while a plain move keeps it along with its pixels.
 */
#include "user/paint/top_level.h"

#include <strings.h>

#include "backend/backend.h"
#include "user/geometry/rects.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// Told from the class name alone, ignoring case; other classes count as normal windows.
backend::WindowKind kind_of(const Window& window) {
    const char* name = window.window_class->name.c_str();
    if (strcasecmp(name, "tooltips_class32") == 0) return backend::WindowKind::tooltip;
    if (strcasecmp(name, "#32768") == 0) return backend::WindowKind::popup_menu;
    return backend::WindowKind::normal;
}

// A surface of the window's size; none for an empty window.
std::shared_ptr<gdi::Surface> surface_for(const RECT& rect) {
    return gdi::Surface::screen_format(width(rect), height(rect));
}

} // namespace

void top_level_created(Window& window) {
    backend::WindowDescription description;
    {
        WindowLock lock(window_mutex());
        window.surface = surface_for(window.rect);
        description = backend::WindowDescription{window.handle,
                                                 window.owner ? window.owner->handle : nullptr,
                                                 window.rect,
                                                 window.text,
                                                 kind_of(window),
                                                 (window.ex_style & WS_EX_TOPMOST) != 0};
    }
    backend::backend().create_window(description);
}

void top_level_placed(Window& window, const WindowPlacementChange& change) {
    RECT rect;
    bool visible;
    bool resized;
    bool on_top;
    {
        WindowLock lock(window_mutex());
        rect = window.rect;
        visible = window.visible();
        // The desktop's children are listed from the top down, so the first one is the topmost
        // window.
        on_top = !desktop().children.empty() && desktop().children.front().get() == &window;
        // Sizes are compared, not positions: going from (0, 0, 100, 50) to (10, 10, 110, 60) keeps
        // the surface, while (0, 0, 120, 50) gets a new one that does not take over the old
        // pixels.
        resized = width(rect) != width(change.old_rect) || height(rect) != height(change.old_rect);
        if (resized) window.surface = surface_for(rect);
    }
    backend::Backend& screen = backend::backend();
    // The frame is set before the window is shown, so it appears in its new place.
    if (!(rect == change.old_rect)) screen.set_frame(window.handle, rect);
    // A change of visibility is reported as such, without a separate raise. Only a window that
    // stays visible, is topmost and was placed without SWP_NOZORDER is raised.
    if (visible != change.was_visible)
        screen.show_window(window.handle, visible, visible && !(change.flags & SWP_NOACTIVATE));
    else if (visible && on_top && !(change.flags & SWP_NOZORDER))
        screen.raise_window(window.handle);
}

void top_level_released(Window& window) { backend::backend().destroy_window(window.handle); }

void top_level_retitled(Window& window) {
    std::string title;
    {
        WindowLock lock(window_mutex());
        title = window.text;
    }
    backend::backend().set_title(window.handle, title);
}

} // namespace platform::user
