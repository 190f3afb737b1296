// Input as the input stage hands it to a thread's queue, before it becomes messages. It is
// turned into messages on the receiving thread when that thread next looks at its queue, so
// hit-testing, WM_SETCURSOR and mouse activation run on the thread that owns the windows.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

struct RawInput {
    enum class Kind {
        mouse_move,
        button_down,
        button_up,
        wheel,
        key_down,
        key_up,
        activate,    // the window system activated `window`
        move_window, // the window system moved `window` to `frame`
    };
    Kind kind = Kind::mouse_move;
    HWND window = nullptr; // the window concerned (activation, moves)
    POINT screen{};
    int button = 0; // 0 left, 1 right, 2 middle
    int wheel_delta = 0;
    UINT virtual_key = 0;
    UINT scan_code = 0;  // with 0x100 for extended keys
    bool previous_down = false;
    WPARAM buttons = 0;  // MK_* when it happened
    DWORD time = 0;
    RECT frame{};
    // Mouse input that reached a thread the capture or the window under the pointer no longer
    // belongs to is passed on once.
    bool passed_on = false;
};

// The queue bit raw input of this kind raises.
UINT raw_input_kind(RawInput::Kind kind);

} // namespace platform::user
