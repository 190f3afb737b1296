// Drawing a button: owner-drawn ones through WM_DRAWITEM to the parent, the others in the
// classic 3-D look.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::button {

// Draws the button into `dc` (its client area). `action` is ODA_DRAWENTIRE, ODA_SELECT or
// ODA_FOCUS: what changed, as WM_DRAWITEM reports it.
void paint(HWND window, HDC dc, UINT action);
// Draws it now, through a DC of its own (a state change, outside WM_PAINT).
void redraw(HWND window, UINT action);
// WM_ERASEBKGND: the brush the parent gives for WM_CTLCOLORBTN; NULL_BRUSH erases nothing.
void erase(HWND window, HDC dc);

} // namespace platform::user::button
