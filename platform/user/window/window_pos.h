// Moving, sizing, showing and re-stacking a window: the one path behind SetWindowPos,
// MoveWindow, ShowWindow and deferred positioning, with the platform's messages.
#pragma once

#include <platform/win32/window.h>

#include "user/window/window.h"

namespace platform::user {

// Flags the layer adds to a WINDOWPOS for WM_WINDOWPOSCHANGED when the client area kept its
// size or place; DefWindowProc then leaves out WM_SIZE or WM_MOVE.
constexpr UINT swp_noclientsize = 0x0800;
constexpr UINT swp_noclientmove = 0x1000;

// SetWindowPos on the window's own thread (the call is carried there from any other).
bool set_window_pos(Window& window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);

// The WM_SIZE kind for the window's current state.
WPARAM size_kind(const Window& window);

// Moves a window within its siblings' z-order. Window lock held.
void restack_locked(Window& window, HWND insert_after);

} // namespace platform::user
