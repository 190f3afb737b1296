// The scroll bars of a window (WS_HSCROLL, WS_VSCROLL): their range, page and position. The
// layer keeps the numbers and draws no bars; a window has a bar while its style names it.
#pragma once

#include <platform/win32/types.h>

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ERROR_NO_SCROLLBARS 1447L

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// The page is held to 0..(max - min + 1) and the position to min..(max - page + 1), as the
// platform does. A bar the window does not have fails with ERROR_NO_SCROLLBARS (position 0),
// and so does SB_CTL: the layer has no scroll bar controls. redraw is accepted and unused.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
// The previous position.
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int min_pos, int max_pos, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, LPINT min_pos, LPINT max_pos);
