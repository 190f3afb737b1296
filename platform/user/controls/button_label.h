// A button's label, its text or its image, placed in an area by the style's alignment
// (BS_LEFT / BS_CENTER / BS_RIGHT, BS_TOP / BS_VCENTER / BS_BOTTOM, BS_MULTILINE).
#pragma once

#include <platform/win32/types.h>

#include "user/controls/button_paint.h"

namespace platform::user {

// Where the label goes in `area` with the DC's font; `fallback` is the alignment used where
// the style names none. Empty when there is nothing to show.
RECT place_label(HDC dc, const RECT& area, const ButtonLook& look, DWORD fallback);

// Draws the label moved by `shift`, embossed when the button is disabled; returns where it
// went (before the shift).
RECT draw_label(HDC dc, const RECT& area, const ButtonLook& look, DWORD fallback, POINT shift);

} // namespace platform::user
