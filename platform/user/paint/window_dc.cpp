/*
 * Makes DCs that draw into the surface of a window's top-level window, and presents what they may
 * have changed when they are released. Surface, region and origin are gathered under the window
 * lock, then the DC is set up under the drawing lock; the two are taken in turn, not nested.
 * Drawing reaches the screen through release_window_dc, which needs the same window handle the DC
 * was made for.
 */
#include "user/paint/window_dc.h"

#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

#include "backend/backend.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/screen.h"
#include "kernel/fail.h"
#include "user/geometry/rects.h"
#include "user/window/tree.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

std::shared_ptr<Window> top_level_of(Window& window) {
    WindowLock lock(window_mutex());
    // Going through the handle table yields a shared pointer, which keeps the top-level window
    // alive while it is presented; the caller checks it for null.
    return window_handles().get<Window>(top_level_locked(window).handle);
}

HDC get_dc_hook(HWND handle) {
    const auto window = checked_window(handle);
    return window ? make_window_dc(*window, DcArea::client) : nullptr;
}

int release_dc_hook(HWND handle, HDC dc) { return release_window_dc(handle, dc) ? 1 : 0; }

} // namespace

HDC make_window_dc(Window& window, DcArea area, const std::optional<gdi::Region>& limit) {
    std::shared_ptr<gdi::Surface> surface;
    gdi::Region visible;
    POINT origin;
    {
        WindowLock lock(window_mutex());
        surface = top_level_locked(window).surface;
        visible = visible_region_locked(window, area);
        origin = surface_origin_locked(window, area);
        // `limit` counts from the area's own corner, so it is moved onto the surface first: with
        // origin (4, 23), (0, 0, 10, 10) becomes (4, 23, 14, 33). No limit leaves the visible
        // region whole, but an empty one leaves nothing.
        if (limit) {
            gdi::Region narrowed = *limit;
            narrowed.offset(origin.x, origin.y);
            visible &= narrowed;
        }
    }
    auto lock = gdi::lock_drawing();
    const HDC handle = gdi::create_dc(gdi::DeviceContext::Kind::window);
    if (!handle) return fail<HDC>(ERROR_NOT_ENOUGH_MEMORY);
    const auto dc = gdi::dc_from(handle);
    dc->set_target(surface);
    dc->set_origin(origin);
    dc->set_visible_region(std::move(visible));
    dc->window = window.handle;
    return handle;
}

bool release_window_dc(HWND handle, HDC hdc) {
    RECT drawn{};
    {
        auto lock = gdi::lock_drawing();
        const auto dc = gdi::dc_from(hdc);
        // A DC of another kind or of another window is refused and left as it is.
        if (!dc || dc->kind() != gdi::DeviceContext::Kind::window || dc->window != handle)
            return false;
        // What the DC could reach is what may have changed.
        for (const RECT& piece : dc->clip_rects()) {
            // Grows one rectangle around the pieces: (0, 0, 10, 10) and (20, 5, 30, 15) give (0,
            // 0, 30, 15). The first piece replaces the empty start, since joining it with a zero
            // rectangle would stretch the result to the origin.
            drawn = is_empty(drawn) ? piece
                                    : RECT{std::min(drawn.left, piece.left), std::min(drawn.top, piece.top),
                                           std::max(drawn.right, piece.right), std::max(drawn.bottom, piece.bottom)};
        }
        gdi::handles().remove(hdc);
    }
    const auto window = window_of(handle);
    // The DC is already gone here, so the release succeeds even if its window no longer exists or
    // nothing could be drawn.
    if (window && !is_empty(drawn))
        if (const auto top = top_level_of(*window)) present(*top, drawn);
    return true;
}

void present(Window& top_level, const RECT& area) {
    std::shared_ptr<gdi::Surface> surface;
    {
        WindowLock lock(window_mutex());
        surface = top_level.surface;
    }
    if (!surface || is_empty(area)) return;
    // Held until the backend returns, because `pixels` points straight into the surface and
    // drawing must not change it meanwhile. The shared pointer keeps the surface alive if a resize
    // replaces it.
    auto lock = gdi::lock_drawing();
    const backend::PixelView pixels{surface->row(0), surface->width(), surface->height(),
                                    surface->stride()};
    // The area may date from before a resize, so it is cut to the surface's present bounds.
    backend::backend().present(top_level.handle, pixels, intersection(area, surface->bounds()));
}

void install_window_dc_hooks() { gdi::set_window_dc_hooks({&get_dc_hook, &release_dc_hook}); }

} // namespace platform::user

HDC GetWindowDC(HWND handle) {
    // A null handle means the whole screen, which GetDC already provides.
    if (!handle) return GetDC(nullptr);
    const auto window = platform::user::checked_window(handle);
    return window ? platform::user::make_window_dc(*window, platform::user::DcArea::window) : nullptr;
}
