/*
 * Maps a virtual key and its modifiers to one character, keeping no state between calls. Letters
 * and numeric keypad digits are computed, Control combinations are resolved or rejected next, and
 * the remaining keys are looked up in the layout table. An empty result means the key makes no
 * character.
 */
#include "user/input/key_translation.h"

#include <platform/win32/messages.h>

namespace platform::user {

namespace {

struct KeyCharacters {
    int key;
    char plain;
    char shifted;
};

constexpr KeyCharacters layout[] = {
    {VK_SPACE, ' ', ' '},        {VK_TAB, '\t', '\t'},        {VK_BACK, '\b', '\b'},
    {VK_ESCAPE, 0x1B, 0x1B},     {VK_RETURN, '\r', '\r'},     {'0', '0', ')'},
    {'1', '1', '!'},             {'2', '2', '@'},             {'3', '3', '#'},
    {'4', '4', '$'},             {'5', '5', '%'},             {'6', '6', '^'},
    {'7', '7', '&'},             {'8', '8', '*'},             {'9', '9', '('},
    {VK_OEM_1, ';', ':'},        {VK_OEM_PLUS, '=', '+'},     {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'},    {VK_OEM_PERIOD, '.', '>'},   {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},        {VK_OEM_4, '[', '{'},        {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},        {VK_OEM_7, '\'', '"'},       {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},          {VK_SUBTRACT, '-', '-'},     {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
};

} // namespace

std::optional<char> character_of(int virtual_key, Modifiers modifiers) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        // Control outranks Shift and Caps Lock: Ctrl+A gives 1 and Ctrl+Z gives 26.
        if (modifiers.control) return static_cast<char>(virtual_key - 'A' + 1);
        // Shift and Caps Lock cancel each other, so with both on the letter is lowercase.
        const bool upper = modifiers.shift != modifiers.caps_lock;
        return static_cast<char>(upper ? virtual_key : virtual_key - 'A' + 'a');
    }
    // Placed before the Control test, so these keys give their digit whatever the modifiers.
    if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9)
        return static_cast<char>('0' + virtual_key - VK_NUMPAD0);
    if (modifiers.control) {
        // Control with these keys makes the classic control characters; with others nothing.
        if (virtual_key == VK_RETURN) return '\n';
        if (virtual_key == VK_BACK) return static_cast<char>(0x7F);
        if (virtual_key == VK_OEM_4) return static_cast<char>(0x1B);
        if (virtual_key == VK_OEM_5) return static_cast<char>(0x1C);
        if (virtual_key == VK_OEM_6) return static_cast<char>(0x1D);
        // Escape, Space and Tab go on to the table and make their usual character under Control.
        if (virtual_key != VK_ESCAPE && virtual_key != VK_SPACE && virtual_key != VK_TAB)
            return std::nullopt;
    }
    for (const KeyCharacters& k : layout)
        if (k.key == virtual_key) return modifiers.shift ? k.shifted : k.plain;
    return std::nullopt;
}

} // namespace platform::user
