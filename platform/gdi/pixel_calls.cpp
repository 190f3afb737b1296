// SetPixel and GetPixel.
#include <platform/win32/gdi.h>

#include "gdi/coordinates.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "kernel/fail.h"

using platform::gdi::colorref_of;
using platform::gdi::rgb_of;

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail<COLORREF>(ERROR_INVALID_HANDLE, CLR_INVALID);
    platform::gdi::Surface* s = dc->surface();
    const POINT p = dc->to_surface(platform::gdi::limited(x), platform::gdi::limited(y));
    // A clipped pixel is an ordinary outcome, so it returns CLR_INVALID without reporting an
    // error, unlike a bad handle above.
    if (!s || !dc->visible(p.x, p.y)) return CLR_INVALID;
    const auto value = s->value_of(rgb_of(colour));
    s->set_value(p.x, p.y, value);
    // The colour actually set: the nearest one the surface holds.
    return colorref_of(s->colour_of(value));
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF colour) {
    // A pixel outside the clip therefore gives FALSE, just as an invalid DC does.
    return SetPixel(hdc, x, y, colour) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail<COLORREF>(ERROR_INVALID_HANDLE, CLR_INVALID);
    const platform::gdi::Surface* s = dc->surface();
    const POINT p = dc->to_surface(platform::gdi::limited(x), platform::gdi::limited(y));
    if (!s || !dc->visible(p.x, p.y)) return CLR_INVALID;
    // The surface gives 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue change places:
    // 0x00FF8000 is returned as 0x000080FF.
    return colorref_of(s->pixel(p.x, p.y));
}
