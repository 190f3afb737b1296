// Injecting input as a person makes it, then letting the calling thread handle it.
#pragma once

#include <vector>

#include <platform/win32/window.h>

namespace platform::testing::detail {

// SendInput, then the calling thread's messages until none is waiting.
void send_input(std::vector<INPUT> inputs);

INPUT mouse_input(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0);
INPUT key_input(UINT virtual_key, bool up);

// Every key and mouse button still down goes up, Caps Lock goes off, and the pointer goes to
// the screen's bottom-right corner.
void reset_input();

} // namespace platform::testing::detail
