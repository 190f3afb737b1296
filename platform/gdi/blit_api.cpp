// BitBlt, StretchBlt and PatBlt.
#include <platform/win32/gdi.h>

#include "gdi/blit.h"
#include "gdi/coordinates.h"
#include "gdi/lock.h"
#include "gdi/rop3.h"
#include "kernel/fail.h"

using platform::gdi::dc_from;
using platform::gdi::lock_drawing;

// Both handles are resolved under the drawing lock, which stays held until return because the blit
// itself must run under it.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int source_x,
            int source_y, DWORD rop) {
    auto lock = lock_drawing();
    auto dst = dc_from(destination);
    // A null source is let through, since some raster operations need none; a non-null handle that
    // does not resolve fails on the next line.
    auto src = source ? dc_from(source) : nullptr;
    if (!dst || (source && !src)) return platform::fail(ERROR_INVALID_HANDLE);
    using platform::gdi::limited;
    return platform::gdi::bit_blt(*dst, limited(x), limited(y), limited(width), limited(height),
                                  src.get(), limited(source_x), limited(source_y), rop)
               ? TRUE
               : platform::fail(ERROR_INVALID_HANDLE);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int source_x,
                int source_y, int source_width, int source_height, DWORD rop) {
    auto lock = lock_drawing();
    auto dst = dc_from(destination);
    auto src = source ? dc_from(source) : nullptr;
    if (!dst || (source && !src)) return platform::fail(ERROR_INVALID_HANDLE);
    using platform::gdi::limited;
    // Clamping keeps the sign of each extent, and a negative sign is what asks for mirroring.
    return platform::gdi::stretch_blt(*dst, limited(x), limited(y), limited(width), limited(height),
                                      src.get(), limited(source_x), limited(source_y),
                                      limited(source_width), limited(source_height), rop)
               ? TRUE
               : platform::fail(ERROR_INVALID_HANDLE);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    // Turning away operations that read a source lets the call below pass a null one and ignore
    // the result, because a missing source is its only failure.
    if (platform::gdi::rop3::uses_source(platform::gdi::rop3::index_of(rop)))
        return platform::fail(ERROR_INVALID_PARAMETER);
    auto lock = lock_drawing();
    auto dc = dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    using platform::gdi::limited;
    x = limited(x);
    y = limited(y);
    width = limited(width);
    height = limited(height);
    // Negative extents count back from (x, y).
    if (width < 0) {
        // With x = 10 and width = -4 this gives x = 6 and width = 4, so columns 6 to 9. The
        // clamping above comes first so that neither the sum nor the negation can overflow.
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    platform::gdi::bit_blt(*dc, x, y, width, height, nullptr, 0, 0, rop);
    return TRUE;
}
