/*
 * Checks how map_key turns an SDL scancode and keycode pair into a Windows virtual key and scan
 * code. The table rows each run as one parameterized test, and a separate test covers pairs for
 * which the result is empty. In the expected values letters follow the keycode, so the keyboard
 * layout decides, while digits, punctuation and the keypad follow the physical position.
 */
#include <gtest/gtest.h>

#include <platform/win32/messages.h>

#include "backend/sdl/key_map.h"

namespace {

using platform::backend::map_key;

struct KeyCase {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    UINT virtual_key;
    UINT scan_code;
    const char* what;
};

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesThePlatformsKey) {
    const KeyCase& c = GetParam();
    const auto key = map_key(c.scancode, c.keycode);
    // Stops this case when there is no result, because the lines below dereference key.
    ASSERT_TRUE(key) << c.what;
    EXPECT_EQ(key->virtual_key, c.virtual_key) << c.what;
    // The extended mark is part of the compared value: Enter and keypad Enter share VK_RETURN, and
    // only 0x1C against 0x11C tells them apart.
    EXPECT_EQ(key->scan_code, c.scan_code) << c.what;
}

// Scan codes are the keyboard's set-1 codes; 0x100 marks the extended keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    ::testing::Values(
        KeyCase{SDL_SCANCODE_A, 'a', 'A', 0x1E, "A on a US layout"},
        KeyCase{SDL_SCANCODE_Q, 'a', 'A', 0x10, "AZERTY: the key that types a is VK A"},
        KeyCase{SDL_SCANCODE_Y, 'z', 'Z', 0x15, "German layout: Y and Z swapped"},
        KeyCase{SDL_SCANCODE_SEMICOLON, 'm', 'M', 0x27, "AZERTY: M beside L"},
        KeyCase{SDL_SCANCODE_1, '&', '1', 0x02, "AZERTY digit row types symbols: by position"},
        KeyCase{SDL_SCANCODE_2, 0xE9, '2', 0x03, "a non-ASCII letter falls back to the position"},
        KeyCase{SDL_SCANCODE_MINUS, '-', VK_OEM_MINUS, 0x0C, "punctuation by position"},
        KeyCase{SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN, 0x1C, "Enter"},
        KeyCase{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VK_RETURN, 0x11C, "keypad Enter is extended"},
        KeyCase{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE, 0x01, "Escape"},
        KeyCase{SDL_SCANCODE_TAB, SDLK_TAB, VK_TAB, 0x0F, "Tab"},
        KeyCase{SDL_SCANCODE_SPACE, ' ', VK_SPACE, 0x39, "Space"},
        KeyCase{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, VK_BACK, 0x0E, "Backspace"},
        KeyCase{SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT, 0x14B, "arrows are extended"},
        KeyCase{SDL_SCANCODE_DELETE, SDLK_DELETE, VK_DELETE, 0x153, "Delete is extended"},
        KeyCase{SDL_SCANCODE_F5, SDLK_F5, 0x74, 0x3F, "F5"},
        KeyCase{SDL_SCANCODE_F12, SDLK_F12, VK_F12, 0x58, "F12"},
        KeyCase{SDL_SCANCODE_KP_7, '7', VK_NUMPAD0 + 7, 0x47,
                "the keypad never follows the layout"},
        KeyCase{SDL_SCANCODE_LCTRL, SDLK_LCTRL, VK_CONTROL, 0x1D, "left Ctrl"},
        KeyCase{SDL_SCANCODE_RCTRL, SDLK_RCTRL, VK_CONTROL, 0x11D, "right Ctrl is extended"},
        KeyCase{SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, VK_SHIFT, 0x36, "right Shift is not extended"},
        KeyCase{SDL_SCANCODE_RALT, SDLK_RALT, VK_MENU, 0x138, "right Alt is extended"}));

TEST(KeyMap, KeysWithoutAVirtualKeyAreDropped) {
    EXPECT_FALSE(map_key(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN));
    EXPECT_FALSE(map_key(SDL_SCANCODE_MUTE, SDLK_MUTE));
    // SDL_NUM_SCANCODES is one past the last scancode and -1 lies below the first. The keycode 'a'
    // would give VK A with a valid scancode, so the range of the scancode has to decide before the
    // letter does.
    EXPECT_FALSE(map_key(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES), 'a'));
    EXPECT_FALSE(map_key(static_cast<SDL_Scancode>(-1), 'a'));
}

} // namespace
