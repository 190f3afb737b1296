// What a BUTTON keeps in its window bytes: its state, font and image. Only the window's own
// thread changes them, inside its window procedure.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::button {

inline constexpr int state_slot = 0;
inline constexpr int font_slot = 1 * sizeof(LONG_PTR);
inline constexpr int image_slot = 2 * sizeof(LONG_PTR);
inline constexpr int image_kind_slot = 3 * sizeof(LONG_PTR);
inline constexpr int window_bytes = 4 * sizeof(LONG_PTR);

// State bits: the low four are BM_GETSTATE's (check state, BST_PUSHED, BST_FOCUS); the rest say
// what holds the button down, so that only that source can release it into a click.
inline constexpr UINT check_bits = 0x3;
inline constexpr UINT public_bits = 0xF;
inline constexpr UINT held_by_mouse = 0x100;
inline constexpr UINT held_by_space = 0x200;
inline constexpr UINT held = held_by_mouse | held_by_space;

UINT state(HWND window);
void set_state(HWND window, UINT state);
// Sets or clears `bits`; true when that changed the state.
bool change_state(HWND window, UINT bits, bool on);

DWORD style(HWND window);
HFONT font(HWND window);

// WM_COMMAND(MAKEWPARAM(id, code), window) to the parent.
void notify_parent(HWND window, WORD code);

} // namespace platform::user::button
