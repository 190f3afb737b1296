/*
 * Works out where a window goes when maximized and how far it may be sized, then lets its
 * procedure change those values through WM_GETMINMAXINFO. Geometry and styles are read under the
 * window lock, which is released before the procedure is called.
 */
#include "user/window/min_max.h"

#include <platform/win32/gdi.h>

#include "user/geometry/rects.h"
#include "user/window/frame.h"
#include "user/window/send.h"
#include "user/window/windows.h"

namespace platform::user {

MINMAXINFO min_max_info(Window& window) {
    RECT area;
    FrameInsets frame;
    {
        WindowLock lock(window_mutex());
        // Without a parent the area is empty and the maximized size comes down to the frame alone.
        area = window.parent ? at_origin(window.parent->client) : RECT{};
        const FrameKind kind = frame_kind(window.style, window.ex_style);
        const LONG edge = kind == FrameKind::sizing   ? GetSystemMetrics(SM_CXFRAME)
                          : kind == FrameKind::dialog ? GetSystemMetrics(SM_CXDLGFRAME)
                          : kind == FrameKind::thin   ? GetSystemMetrics(SM_CXBORDER)
                                                      : 0;
        frame = FrameInsets{edge, edge, edge, edge};
    }
    MINMAXINFO info{};
    // Maximized, the frame lies just outside the area, so the client area fills it.
    info.ptMaxSize = POINT{width(area) + frame.left + frame.right, height(area) + frame.top + frame.bottom};
    // With an edge of 4 in an area of 800 by 600, the position is (-4, -4) and the size 808 by
    // 608.
    info.ptMaxPosition = POINT{-frame.left, -frame.top};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    call_procedure(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

} // namespace platform::user
