// The keyboard and mouse buttons: which keys are down, and the toggle of each key (Caps Lock,
// Num Lock), flipped on every press. Two views exist, as on the platform: the asynchronous
// state, changed as input arrives (GetAsyncKeyState), and each thread's state, changed as that
// thread takes its input messages (GetKeyState, TranslateMessage), so a thread that handles a
// key sees the modifiers as they were when that key was pressed.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

enum class KeyView { asynchronous, this_thread };

// In GetKeyState's form: the high bit while down, the low bit while toggled.
SHORT key_state(int virtual_key, KeyView view);
bool key_down(int virtual_key, KeyView view);
// A press or release of a key; the generic Shift, Ctrl and Alt keys follow their left and
// right keys.
void set_key(int virtual_key, bool down, KeyView view);

} // namespace platform::user
