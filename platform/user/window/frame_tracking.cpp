#include "user/window/frame_tracking.h"

#include <algorithm>

#include "user/geometry/rects.h"
#include "user/paint/nonclient.h"
#include "user/window/min_max.h"
#include "user/window/send.h"
#include "user/window/window_pos.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// Which edges a sizing hit code moves: left, top, right, bottom.
struct Edges {
    bool left, top, right, bottom;
};

Edges edges_of(LRESULT hit) {
    switch (hit) {
    case HTLEFT: return {true, false, false, false};
    case HTRIGHT: return {false, false, true, false};
    case HTTOP: return {false, true, false, false};
    case HTBOTTOM: return {false, false, false, true};
    case HTTOPLEFT: return {true, true, false, false};
    case HTTOPRIGHT: return {false, true, true, false};
    case HTBOTTOMLEFT: return {true, false, false, true};
    case HTBOTTOMRIGHT: return {false, false, true, true};
    default: return {false, false, false, false};
    }
}

// Runs the loop until the left button comes up or the capture goes; calls `moved` with each
// cursor position in screen coordinates. Returns the position where it ended.
template <class Moved>
POINT track(Window& window, POINT start, Moved&& moved) {
    SetCapture(window.handle);
    POINT last = start;
    MSG msg;
    while (GetCapture() == window.handle) {
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Input routed before the capture was taken comes as non-client messages; it belongs
        // to this press all the same, or a release queued with the press would never end it.
        const bool move = msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE;
        const bool release = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP;
        if (move || release) {
            last = msg.pt;
            moved(last);
            if (release) break;
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
        DispatchMessageA(&msg);
    }
    if (GetCapture() == window.handle) ReleaseCapture();
    return last;
}

} // namespace

void track_non_client_press(Window& window, LRESULT hit, POINT screen) {
    RECT start;
    DWORD style;
    {
        WindowLock lock(window_mutex());
        start = window.rect;
        style = window.style;
    }
    // The greyed box of a window that has only the other one does nothing.
    if ((hit == HTMINBUTTON && !(style & WS_MINIMIZEBOX)) || (hit == HTMAXBUTTON && !(style & WS_MAXIMIZEBOX)))
        return;
    if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
        const POINT end = track(window, screen, [](POINT) {});
        if (hit_test(window, end) != hit) return;
        const WPARAM command = hit == HTCLOSE ? SC_CLOSE : hit == HTMINBUTTON ? SC_MINIMIZE : SC_MAXIMIZE;
        call_procedure(window, WM_SYSCOMMAND, command, MAKELPARAM(end.x, end.y));
        return;
    }
    if (hit == HTCAPTION) {
        track(window, screen, [&](POINT p) {
            set_window_pos(window, nullptr, start.left + p.x - screen.x, start.top + p.y - screen.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        return;
    }
    const Edges edges = edges_of(hit);
    if (!edges.left && !edges.top && !edges.right && !edges.bottom) return;
    const MINMAXINFO limits = min_max_info(window);
    track(window, screen, [&](POINT p) {
        const LONG dx = p.x - screen.x;
        const LONG dy = p.y - screen.y;
        RECT r = start;
        if (edges.left) r.left += dx;
        if (edges.right) r.right += dx;
        if (edges.top) r.top += dy;
        if (edges.bottom) r.bottom += dy;
        const LONG w = std::clamp(width(r), limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
        const LONG h = std::clamp(height(r), limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
        // The edge that does not move stays where it was.
        if (edges.left) r.left = r.right - w; else r.right = r.left + w;
        if (edges.top) r.top = r.bottom - h; else r.bottom = r.top + h;
        set_window_pos(window, nullptr, r.left, r.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

} // namespace platform::user
