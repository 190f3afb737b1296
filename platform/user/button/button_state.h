// What a BUTTON window keeps in its window bytes: check state and push/focus flags, its font
// and its image. Read and written only on the button's own thread.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::button {

enum Offset : int {
    state_offset = 0,
    font_offset = static_cast<int>(sizeof(LONG_PTR)),
    image_offset = static_cast<int>(2 * sizeof(LONG_PTR)),
    bytes = static_cast<int>(3 * sizeof(LONG_PTR)),
};

// The state word: BST_* bits (check state 0..2, BST_PUSHED, BST_FOCUS) and, above them, a
// mark that the coming button-up must not click (after a double click).
constexpr LONG_PTR no_click_mark = 0x100;

LONG_PTR state(HWND window);
void set_state(HWND window, LONG_PTR state);
UINT type(HWND window); // the style's type bits

} // namespace platform::user::button
