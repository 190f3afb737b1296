// The painting calls: invalidation and validation, BeginPaint / EndPaint, UpdateWindow,
// RedrawWindow.
#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

#include "gdi/lock.h"
#include "gdi/region_object.h"
#include "kernel/fail.h"
#include "user/geometry/rects.h"
#include "user/paint/update_region.h"
#include "user/paint/window_dc.h"
#include "user/window/send.h"
#include "user/window/windows.h"

namespace user = platform::user;
namespace gdi = platform::gdi;

namespace {

// A rectangle, or the whole client area for NULL.
gdi::Region area_of(const user::Window& window, const RECT* rect) {
    // Takes the window lock itself, so the callers build their area before they lock.
    user::WindowLock lock(user::window_mutex());
    return rect ? gdi::Region(*rect) : user::client_area_locked(window);
}

// Copies the region under the drawing lock and lets go of it on return, so callers take the window
// lock afterwards without holding both. For a handle that is not a region the result is false and
// `out` is unchanged.
bool region_of(HRGN handle, gdi::Region& out) {
    auto lock = gdi::lock_drawing();
    const auto region = gdi::lookup<gdi::RegionObject>(handle);
    if (!region) return false;
    out = region->region;
    return true;
}

// Paints the window now if it needs it (UpdateWindow), then, if asked, its descendants.
void update_now(user::Window& window, bool children) {
    bool due;
    std::vector<std::shared_ptr<user::Window>> below;
    {
        user::WindowLock lock(user::window_mutex());
        due = !window.update.empty() || window.frame_pending;
        // The copied list shares ownership, so the children stay alive and the loop stays valid
        // even if a paint handler creates or destroys windows.
        if (children) below = window.children;
    }
    // Sent with the lock released, since the handler will take it again in BeginPaint. The parent
    // goes before its children, so they paint over what it drew.
    if (due) user::send_to(window, WM_PAINT, 0, 0);
    for (const auto& child : below) update_now(*child, true);
}

// A null `area` means the whole client area, whereas an empty region invalidates nothing and still
// succeeds.
BOOL invalidate(HWND handle, const gdi::Region* area, BOOL erase) {
    if (!handle) return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    gdi::Region region = area ? *area : area_of(*window, nullptr);
    user::WindowLock lock(user::window_mutex());
    user::invalidate_locked(*window, std::move(region), erase != FALSE, user::Children::with_parent);
    return TRUE;
}

// Works on this window alone: with Children::none the children keep their update regions, while
// invalidate may pass the area on to them.
BOOL validate(HWND handle, const gdi::Region* area) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    gdi::Region region = area ? *area : area_of(*window, nullptr);
    user::WindowLock lock(user::window_mutex());
    user::validate_locked(*window, region, user::Children::none);
    return TRUE;
}

} // namespace

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (!rect) return invalidate(handle, nullptr, erase);
    const gdi::Region region(*rect);
    return invalidate(handle, &region, erase);
}

BOOL InvalidateRgn(HWND handle, HRGN region_handle, BOOL erase) {
    if (!region_handle) return invalidate(handle, nullptr, erase);
    gdi::Region region;
    // The region is looked up before the window, so if both handles are bad, the region's error is
    // the one reported.
    if (!region_of(region_handle, region)) return platform::fail(ERROR_INVALID_HANDLE);
    return invalidate(handle, &region, erase);
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
    if (!rect) return validate(handle, nullptr);
    const gdi::Region region(*rect);
    return validate(handle, &region);
}

BOOL ValidateRgn(HWND handle, HRGN region_handle) {
    if (!region_handle) return validate(handle, nullptr);
    gdi::Region region;
    if (!region_of(region_handle, region)) return platform::fail(ERROR_INVALID_HANDLE);
    return validate(handle, &region);
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    user::WindowLock lock(user::window_mutex());
    // The update region is only read, so a WM_PAINT that is due stays due. With nothing to update,
    // the rectangle receives the bounds of an empty region and the result is FALSE.
    if (rect) *rect = window->update.bounds();
    return !window->update.empty();
}

int GetUpdateRgn(HWND handle, HRGN region_handle, BOOL) {
    const auto window = user::checked_window(handle);
    if (!window) return RGN_ERROR;
    gdi::Region update;
    {
        // The copy is made under the window lock and stored under the drawing lock, one after the
        // other, so the two are not held together.
        user::WindowLock lock(user::window_mutex());
        update = window->update;
    }
    auto lock = gdi::lock_drawing();
    const auto region = gdi::lookup<gdi::RegionObject>(region_handle);
    if (!region) return platform::fail<int>(ERROR_INVALID_HANDLE, RGN_ERROR);
    // The caller's region is replaced, not added to, and its new complexity is the result.
    region->region = std::move(update);
    return region->region.complexity();
}

BOOL UpdateWindow(HWND handle) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    // Nothing is sent when neither an update region nor a frame is waiting; the call still
    // succeeds.
    update_now(*window, false);
    return TRUE;
}

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN region_handle, UINT flags) {
    const auto window = user::checked_window(handle ? handle : GetDesktopWindow());
    if (!window) return FALSE;
    gdi::Region area;
    // A region handle takes precedence: `rect` is looked at only without one, and if both are null
    // the whole client area is meant.
    if (region_handle) {
        if (!region_of(region_handle, area)) return platform::fail(ERROR_INVALID_HANDLE);
    } else {
        area = area_of(*window, rect);
    }
    // RDW_ALLCHILDREN wins when both child flags are set.
    const user::Children children = (flags & RDW_ALLCHILDREN)  ? user::Children::all
                                    : (flags & RDW_NOCHILDREN) ? user::Children::none
                                                               : user::Children::with_parent;
    {
        user::WindowLock lock(user::window_mutex());
        // Invalidation comes before validation under the same lock, so with both flags set the
        // area ends up outside the window's update region.
        if (flags & RDW_INVALIDATE) {
            user::invalidate_locked(*window, area, (flags & RDW_ERASE) != 0, children);
            if (flags & RDW_FRAME) {
                // The frame is not part of the update region, so the queue has to be told again
                // once this flag has changed.
                window->frame_pending = true;
                user::sync_paint_locked(*window);
            }
        }
        if (flags & RDW_VALIDATE) {
            user::validate_locked(*window, area, children);
            if (flags & RDW_NOFRAME) {
                window->frame_pending = false;
                user::sync_paint_locked(*window);
            }
        }
    }
    // Runs after the lock is released, because update_now locks and sends messages itself.
    // RDW_ERASENOW leads to a full WM_PAINT here, just as RDW_UPDATENOW does.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) update_now(*window, children != user::Children::none);
    return TRUE;
}

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
    const auto window = user::checked_window(handle);
    if (!window) return nullptr;
    if (!paint) return platform::fail<HDC>(ERROR_INVALID_PARAMETER);
    bool frame;
    {
        user::WindowLock lock(user::window_mutex());
        // The flag is taken and cleared before WM_NCPAINT goes out, so a frame request made during
        // that call stays pending for the next paint.
        frame = window->frame_pending;
        window->frame_pending = false;
        user::sync_paint_locked(*window);
    }
    // A WPARAM of 1 stands for the entire frame instead of a region handle.
    if (frame) user::call_procedure(*window, WM_NCPAINT, 1, 0);
    gdi::Region update;
    bool erase;
    {
        user::WindowLock lock(user::window_mutex());
        // Taken only after WM_NCPAINT has returned, so whatever was invalidated meanwhile belongs
        // to this paint. The member is then set to an empty region explicitly, because
        // sync_paint_locked reads it next and must not depend on a moved-from value.
        update = std::move(window->update);
        window->update = gdi::Region();
        erase = window->erase_pending;
        window->erase_pending = false;
        user::sync_paint_locked(*window);
    }
    *paint = PAINTSTRUCT{};
    // rcPaint only bounds the update region. For pieces (0, 0, 10, 10) and (50, 50, 60, 60) it is
    // (0, 0, 60, 60), but the DC below is limited to the two pieces.
    paint->rcPaint = update.bounds();
    paint->hdc = user::make_window_dc(*window, user::DcArea::client, update);
    // A zero answer to WM_ERASEBKGND means the background was not erased, so fErase tells the
    // caller to do it. With no erase pending it stays FALSE.
    if (erase)
        paint->fErase = user::call_procedure(*window, WM_ERASEBKGND,
                                             reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
    return paint->hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (!paint) return platform::fail(ERROR_INVALID_PARAMETER);
    // The update region was already emptied by BeginPaint; what remains is to present the drawing
    // and remove the DC. This fails if the DC was not made for this window.
    return user::release_window_dc(handle, paint->hdc);
}
