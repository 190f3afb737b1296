// Drawing a BUTTON window from its state: the classic look, or WM_DRAWITEM to the parent for
// an owner-drawn one.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::button {

// Draws the whole button into `dc`; `action` is the ODA_* an owner-drawn button reports.
void draw(HWND window, HDC dc, UINT action);

// Draws at once through a window DC, as a state change does; nothing while hidden.
void redraw(HWND window, UINT action);

// WM_ERASEBKGND: an owner-drawn button fills its client area with the brush its parent
// answers to WM_CTLCOLORBTN (NULL_BRUSH erases nothing); the others paint all of themselves.
void erase(HWND window, HDC dc);

} // namespace platform::user::button
