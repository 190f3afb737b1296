// SDL keys to the platform's virtual keys and scan codes. Letters and digits follow the
// keyboard layout (the key that types 'A' is VK 'A' wherever it sits); every other key is
// known by its position. Scan codes are the keyboard's set-1 codes, 0x100 added for the
// extended keys.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <optional>

#include <platform/win32/types.h>

namespace platform::backend {

struct KeyCode {
    UINT virtual_key = 0;
    UINT scan_code = 0;
};

// nullopt for keys the platform has no virtual key for.
std::optional<KeyCode> map_key(SDL_Scancode scancode, SDL_Keycode keycode);

} // namespace platform::backend
