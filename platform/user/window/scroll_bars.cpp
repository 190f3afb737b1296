// SetScrollInfo and its relatives: the numbers of a window's own scroll bars.
#include <algorithm>

#include <platform/win32/scroll.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

// The bar of the window named by `bar`, or null (with the error set) when it has none.
user::ScrollBar* bar_of(user::Window& window, int bar) {
    const DWORD style_bit = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : 0;
    if (!style_bit) return platform::fail<user::ScrollBar*>(bar == SB_CTL ? ERROR_NO_SCROLLBARS : ERROR_INVALID_PARAMETER);
    if (!(window.style & style_bit)) return platform::fail<user::ScrollBar*>(ERROR_NO_SCROLLBARS);
    return bar == SB_HORZ ? &window.horizontal_bar : &window.vertical_bar;
}

// The page fits the range, the position the part of the range a page can start at.
void hold_in_range(user::ScrollBar& b) {
    const long long span = 1LL + b.max - b.min;
    b.page = static_cast<UINT>(std::min<long long>(b.page, span));
    const long long last = b.max - std::max<long long>(1LL * b.page - 1, 0);
    b.pos = static_cast<int>(std::clamp<long long>(b.pos, b.min, std::max<long long>(last, b.min)));
}

// Runs `change` on the bar under the window lock; false when the window or bar is not there.
template <class Change>
bool with_bar(HWND handle, int bar, Change&& change) {
    const auto window = user::checked_window(handle);
    if (!window) return false;
    user::WindowLock lock(user::window_mutex());
    user::ScrollBar* b = bar_of(*window, bar);
    if (!b) return false;
    return change(*b);
}

} // namespace

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL) {
    if (!info || info->cbSize != sizeof(SCROLLINFO)) return platform::fail<int>(ERROR_INVALID_PARAMETER);
    int pos = 0;
    with_bar(window, bar, [&](user::ScrollBar& b) {
        if ((info->fMask & SIF_RANGE) && info->nMax < info->nMin) {
            pos = b.pos;
            return platform::fail<bool>(ERROR_INVALID_PARAMETER);
        }
        if (info->fMask & SIF_RANGE) {
            b.min = info->nMin;
            b.max = info->nMax;
        }
        if (info->fMask & SIF_PAGE) b.page = info->nPage;
        if (info->fMask & SIF_POS) b.pos = info->nPos;
        hold_in_range(b);
        pos = b.pos;
        return true;
    });
    return pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
    if (!info || info->cbSize != sizeof(SCROLLINFO)) return platform::fail(ERROR_INVALID_PARAMETER);
    return with_bar(window, bar, [&](user::ScrollBar& b) {
        if (info->fMask & SIF_RANGE) {
            info->nMin = b.min;
            info->nMax = b.max;
        }
        if (info->fMask & SIF_PAGE) info->nPage = b.page;
        if (info->fMask & SIF_POS) info->nPos = b.pos;
        // Nobody drags a bar the layer does not draw: the thumb is where the position is.
        if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b.pos;
        return true;
    });
}

int SetScrollPos(HWND window, int bar, int pos, BOOL) {
    int previous = 0;
    with_bar(window, bar, [&](user::ScrollBar& b) {
        previous = b.pos;
        b.pos = pos;
        hold_in_range(b);
        return true;
    });
    return previous;
}

int GetScrollPos(HWND window, int bar) {
    int pos = 0;
    with_bar(window, bar, [&](user::ScrollBar& b) {
        pos = b.pos;
        return true;
    });
    return pos;
}

BOOL SetScrollRange(HWND window, int bar, int min_pos, int max_pos, BOOL) {
    if (max_pos < min_pos) return platform::fail(ERROR_INVALID_PARAMETER);
    return with_bar(window, bar, [&](user::ScrollBar& b) {
        b.min = min_pos;
        b.max = max_pos;
        hold_in_range(b);
        return true;
    });
}

BOOL GetScrollRange(HWND window, int bar, LPINT min_pos, LPINT max_pos) {
    if (!min_pos || !max_pos) return platform::fail(ERROR_INVALID_PARAMETER);
    return with_bar(window, bar, [&](user::ScrollBar& b) {
        *min_pos = b.min;
        *max_pos = b.max;
        return true;
    });
}
