// The keyboard as the input stage last reported it: which keys are down, and the toggle of
// each key (Caps Lock, Num Lock), flipped on every press. GetKeyState, GetAsyncKeyState and
// TranslateMessage read it.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

// In GetKeyState's form: the high bit while down, the low bit while toggled.
SHORT key_state(int virtual_key);
bool key_down(int virtual_key);
// A press or release of a key; the generic Shift, Ctrl and Alt keys follow their left and
// right keys.
void set_key(int virtual_key, bool down);

} // namespace platform::user
