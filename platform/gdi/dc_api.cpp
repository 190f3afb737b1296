// The DC calls: creation, screen and window DCs, attributes, device capabilities.
#include <atomic>

#include <platform/win32/gdi.h>

#include "gdi/coordinates.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/screen.h"
#include "kernel/fail.h"

namespace platform::gdi {

namespace {

// The pointer is allocated on first use and never deleted, so the surface is not torn down with
// other static objects at exit. Callers get a reference to the slot itself, which is how
// set_screen_surface replaces what screen_surface returns.
std::shared_ptr<Surface>& screen_slot() {
    static auto* surface = new std::shared_ptr<Surface>;
    return *surface;
}

// The hooks are atomic because GetDC and ReleaseDC read them before taking the drawing lock. While
// a hook is null, the matching call fails for a non-null window.
std::atomic<HDC (*)(HWND)> get_hook{nullptr};
std::atomic<int (*)(HWND, HDC)> release_hook{nullptr};

constexpr int screen_width = 1024;
constexpr int screen_height = 768;

} // namespace

// Makes the default surface only when the slot is empty, so a surface set beforehand is used
// instead. GetDC and GetDeviceCaps call this with the drawing lock held.
std::shared_ptr<Surface> screen_surface() {
    auto& surface = screen_slot();
    if (!surface) surface = Surface::screen_format(screen_width, screen_height);
    return surface;
}

// A null surface empties the slot, and the next screen_surface call makes the default again.
void set_screen_surface(std::shared_ptr<Surface> surface) { screen_slot() = std::move(surface); }

void set_window_dc_hooks(WindowDcHooks hooks) {
    get_hook.store(hooks.get);
    release_hook.store(hooks.release);
}

} // namespace platform::gdi

using platform::gdi::dc_from;
using platform::gdi::DeviceContext;
using platform::gdi::lock_drawing;

HDC GetDC(HWND window) {
    // A window's DC comes from the hook, which is called before this function takes the drawing
    // lock. Only a null window leads to a new screen DC.
    if (window) {
        auto* hook = platform::gdi::get_hook.load();
        return hook ? hook(window) : platform::fail<HDC>(ERROR_INVALID_WINDOW_HANDLE);
    }
    auto lock = lock_drawing();
    HDC hdc = platform::gdi::create_dc(DeviceContext::Kind::screen);
    if (!hdc) return platform::fail<HDC>(ERROR_NOT_ENOUGH_MEMORY);
    // The lookup result needs no null check, as the handle was created just above under the same
    // lock.
    dc_from(hdc)->set_target(platform::gdi::screen_surface());
    return hdc;
}

int ReleaseDC(HWND window, HDC hdc) {
    if (window) {
        auto* hook = platform::gdi::release_hook.load();
        return hook ? hook(window, hdc) : 0;
    }
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    // With a null window only screen DCs are released. A memory DC yields 0 and stays alive until
    // DeleteDC.
    if (!dc || dc->kind() != DeviceContext::Kind::screen) return 0;
    platform::gdi::handles().remove(hdc);
    return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
    auto lock = lock_drawing();
    // A null HDC is accepted. Any other is only checked for validity, since nothing from it is
    // passed on to the new DC.
    if (hdc && !dc_from(hdc)) return platform::fail<HDC>(ERROR_INVALID_HANDLE);
    HDC created = platform::gdi::create_dc(DeviceContext::Kind::memory);
    return created ? created : platform::fail<HDC>(ERROR_NOT_ENOUGH_MEMORY);
}

BOOL DeleteDC(HDC hdc) {
    auto lock = lock_drawing();
    // The type check and the removal are one call, so a handle to another kind of object stays in
    // the table and DeleteDC fails.
    auto dc = platform::gdi::handles().remove_if_is<DeviceContext>(hdc);
    return dc ? TRUE : platform::fail(ERROR_INVALID_HANDLE);
}

int SaveDC(HDC hdc) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    return dc ? dc->save() : platform::fail(ERROR_INVALID_HANDLE, 0);
}

BOOL RestoreDC(HDC hdc, int saved) {
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    return dc->restore(saved) ? TRUE : platform::fail(ERROR_INVALID_PARAMETER);
}

int GetDeviceCaps(HDC hdc, int index) {
    auto lock = lock_drawing();
    if (!dc_from(hdc)) return platform::fail(ERROR_INVALID_HANDLE, 0);
    // Every DC reports the display it is compatible with, as memory DCs do on the platform.
    const auto screen = platform::gdi::screen_surface();
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return screen->width();
    case VERTRES: return screen->height();
    // Millimetres at 96 pixels per inch.
    case HORZSIZE: return screen->width() * 254 / 960;
    // The multiplication must come first, as 254 / 960 alone is 0 in integers. A height of 768
    // gives 195072 / 960, truncated to 203 mm.
    case VERTSIZE: return screen->height() * 254 / 960;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case COLORRES: return 24;
    case SIZEPALETTE: return 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    default: return 0;
    }
}

BOOL GdiFlush() { return TRUE; }

namespace {

// Reads or replaces one attribute; the failure value for an invalid DC is `invalid`.
template <class T, class Access>
T with_dc(HDC hdc, T invalid, Access access) {
    // The lock is held from the lookup until `access` returns, so the DC cannot be looked up in
    // one state and changed in another by a caller that also takes the lock.
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE, invalid);
    return access(*dc);
}

template <class T>
T exchange_attribute(T& slot, T value) {
    T previous = slot;
    slot = value;
    return previous;
}

// Takes long long so that callers can add offsets before the range is applied. The old point is
// copied out before the slot changes, and `previous` may be null.
BOOL exchange_point(POINT& slot, long long x, long long y, LPPOINT previous) {
    if (previous) *previous = slot;
    slot = POINT{platform::gdi::limited(x), platform::gdi::limited(y)};
    return TRUE;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    return with_dc(hdc, CLR_INVALID, [&](DeviceContext& dc) {
        // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, which is
        // the failure result: 0x02FF0000 is stored as 0x00FF0000.
        return exchange_attribute(dc.attributes.text_colour, colour & 0xFFFFFFu);
    });
}

COLORREF GetTextColor(HDC hdc) {
    return with_dc(hdc, CLR_INVALID, [](DeviceContext& dc) { return dc.attributes.text_colour; });
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    return with_dc(hdc, CLR_INVALID, [&](DeviceContext& dc) {
        return exchange_attribute(dc.attributes.bk_colour, colour & 0xFFFFFFu);
    });
}

COLORREF GetBkColor(HDC hdc) {
    return with_dc(hdc, CLR_INVALID, [](DeviceContext& dc) { return dc.attributes.bk_colour; });
}

int SetBkMode(HDC hdc, int mode) {
    // The mode is checked before the handle, so a bad mode reports ERROR_INVALID_PARAMETER even
    // for an invalid DC. Zero is not a valid mode, so it can only mean failure.
    if (mode != TRANSPARENT && mode != OPAQUE) return platform::fail(ERROR_INVALID_PARAMETER, 0);
    return with_dc(
        hdc, 0, [&](DeviceContext& dc) { return exchange_attribute(dc.attributes.bk_mode, mode); });
}

int GetBkMode(HDC hdc) {
    return with_dc(hdc, 0, [](DeviceContext& dc) { return dc.attributes.bk_mode; });
}

int SetROP2(HDC hdc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return platform::fail(ERROR_INVALID_PARAMETER, 0);
    return with_dc(hdc, 0,
                   [&](DeviceContext& dc) { return exchange_attribute(dc.attributes.rop2, mode); });
}

int GetROP2(HDC hdc) {
    return with_dc(hdc, 0, [](DeviceContext& dc) { return dc.attributes.rop2; });
}

int SetStretchBltMode(HDC hdc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return platform::fail(ERROR_INVALID_PARAMETER, 0);
    return with_dc(hdc, 0, [&](DeviceContext& dc) {
        return exchange_attribute(dc.attributes.stretch_mode, mode);
    });
}

int GetStretchBltMode(HDC hdc) {
    return with_dc(hdc, 0, [](DeviceContext& dc) { return dc.attributes.stretch_mode; });
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) {
        return exchange_point(dc.attributes.brush_origin, x, y, previous);
    });
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT origin) {
    if (!origin) return platform::fail(ERROR_INVALID_PARAMETER);
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) {
        *origin = dc.attributes.brush_origin;
        return TRUE;
    });
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) {
        return exchange_point(dc.attributes.viewport, x, y, previous);
    });
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
    if (!origin) return platform::fail(ERROR_INVALID_PARAMETER);
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) {
        *origin = dc.attributes.viewport;
        return TRUE;
    });
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) {
        const POINT v = dc.attributes.viewport;
        // Widening before the addition avoids signed overflow: 2147483647 + 1 reaches
        // exchange_point as 2147483648 and is limited there.
        return exchange_point(dc.attributes.viewport, static_cast<long long>(v.x) + dx,
                              static_cast<long long>(v.y) + dy, previous);
    });
}
