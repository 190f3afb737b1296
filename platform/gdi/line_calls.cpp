// Lines with the DC's pen: MoveToEx, LineTo, Polyline.
#include <span>

#include <platform/win32/gdi.h>

#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/paint.h"
#include "kernel/fail.h"

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    // The old position must be read before the next line overwrites it; previous may be null.
    if (previous) *previous = dc->attributes.position;
    dc->attributes.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc || !position) return platform::fail(ERROR_INVALID_HANDLE);
    *position = dc->attributes.position;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    // The stroke leaves out its end point, which the next LineTo then draws as its first: from
    // (0,0), a line to (5,0) paints x 0 to 4 and the following line starts at 5.
    const POINT line[] = {dc->attributes.position, POINT{x, y}};
    platform::gdi::stroke(*dc, line);
    dc->attributes.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    if (!points || count < 2) return platform::fail(ERROR_INVALID_PARAMETER);
    auto lock = platform::gdi::lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail(ERROR_INVALID_HANDLE);
    // The whole array goes to one stroke, so dashes carry on round the corners. The DC's current
    // position is neither used nor moved.
    platform::gdi::stroke(*dc, std::span(points, static_cast<std::size_t>(count)));
    return TRUE;
}
