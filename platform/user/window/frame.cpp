/*
 * Turns frame styles into the space between a window's edge and its client area: frame_kind picks
 * one border, frame_insets adds edges, caption and scroll bars, and client_of shrinks a rectangle
 * by the sum.
 */
#include "user/window/frame.h"

#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

namespace platform::user {

FrameKind frame_kind(DWORD style, DWORD ex_style) {
    const bool modal = (ex_style & WS_EX_DLGMODALFRAME) != 0;
    // The modal dialog style overrides WS_THICKFRAME, so a window with both gets the dialog frame.
    if ((style & WS_THICKFRAME) && !modal) return FrameKind::sizing;
    if (modal || (style & WS_DLGFRAME)) return FrameKind::dialog;
    if (style & WS_BORDER) return FrameKind::thin;
    return FrameKind::none;
}

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so testing for a nonzero result would take a
// plain border for a caption.
bool has_caption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

FrameInsets frame_insets(DWORD style, DWORD ex_style) {
    LONG edge = 0;
    switch (frame_kind(style, ex_style)) {
    case FrameKind::sizing: edge = GetSystemMetrics(SM_CXFRAME); break;
    case FrameKind::dialog: edge = GetSystemMetrics(SM_CXDLGFRAME); break;
    case FrameKind::thin: edge = GetSystemMetrics(SM_CXBORDER); break;
    case FrameKind::none: break;
    }
    if (ex_style & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
    if (ex_style & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
    FrameInsets insets{edge, edge, edge, edge};
    if (has_caption(style))
        insets.top += GetSystemMetrics((ex_style & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (style & WS_VSCROLL) insets.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return insets;
}

RECT client_of(const RECT& window, DWORD style, DWORD ex_style) {
    const FrameInsets i = frame_insets(style, ex_style);
    // With a 4-pixel frame and a 19-pixel caption, (100, 100, 500, 400) becomes (104, 123, 496,
    // 396).
    RECT client{window.left + i.left, window.top + i.top, window.right - i.right,
                window.bottom - i.bottom};
    // A window smaller than its frame has an empty client area at the frame's inner corner.
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
    return client;
}

} // namespace platform::user
