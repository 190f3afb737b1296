// The non-client area the layer draws for a window from its styles, in the classic look: the
// border or frame, the edges, and the caption with its icon, title and boxes; and the hit test
// that matches it.
#pragma once

#include <platform/win32/window.h>

#include "user/window/window.h"

namespace platform::user {

// The caption bar and its parts, in window coordinates; empty rectangles for absent parts.
struct CaptionLayout {
    RECT bar{};
    RECT icon{};
    RECT title{};
    RECT close{};
    RECT maximize{};
    RECT minimize{};
};

CaptionLayout caption_layout(DWORD style, DWORD ex_style, const RECT& window_rect);

// WM_NCPAINT's default: draws the frame (active or not) and presents it.
void draw_frame(Window& window, bool active);
// WM_NCHITTEST's default for a point in screen coordinates.
LRESULT hit_test(Window& window, POINT screen);

} // namespace platform::user
