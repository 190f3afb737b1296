/*
 * Keeps a button's state in its window bytes and sends its notifications to the parent. Changes to
 * single bits go through change_state, whose result lets a caller clear a bit and learn in one
 * step whether it was set.
 */
#include "user/controls/button_state.h"

#include <platform/win32/window.h>

namespace platform::user::button {

UINT state(HWND window) { return static_cast<UINT>(GetWindowLongPtrA(window, state_slot)); }

void set_state(HWND window, UINT state) { SetWindowLongPtrA(window, state_slot, static_cast<LONG_PTR>(state)); }

bool change_state(HWND window, UINT bits, bool on) {
    const UINT before = state(window);
    // Clearing 0x100 in 0x104 leaves 0x004 and returns true; a second clear returns false.
    const UINT after = on ? before | bits : before & ~bits;
    if (after == before) return false;
    set_state(window, after);
    return true;
}

DWORD style(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

HFONT font(HWND window) { return reinterpret_cast<HFONT>(GetWindowLongPtrA(window, font_slot)); }

void notify_parent(HWND window, WORD code) {
    const HWND parent = GetParent(window);
    if (!parent) return;
    const auto id = static_cast<WORD>(GetDlgCtrlID(window));
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
}

} // namespace platform::user::button
