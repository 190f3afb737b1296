// The character a key makes on a US layout, given the modifier keys: what TranslateMessage
// posts as WM_CHAR.
#pragma once

#include <optional>

namespace platform::user {

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool caps_lock = false;
};

std::optional<char> character_of(int virtual_key, Modifiers modifiers);

} // namespace platform::user
