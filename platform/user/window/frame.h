// The non-client area a window's styles give it (what DefWindowProc's WM_NCCALCSIZE leaves
// around the client area), in the classic look at 96 DPI.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

struct FrameInsets {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

enum class FrameKind { none, thin, dialog, sizing };

FrameKind frame_kind(DWORD style, DWORD ex_style);
bool has_caption(DWORD style);
FrameInsets frame_insets(DWORD style, DWORD ex_style);

// The client rectangle of a window rectangle.
RECT client_of(const RECT& window, DWORD style, DWORD ex_style);

} // namespace platform::user
