/*
 * Turns virtual keys and text into key inputs for send_input. Single presses and releases go out
 * one by one, and tap and chord are built from them, whereas type translates the whole text first
 * and sends its strokes in one call. A character that no key makes therefore throws before any key
 * has gone down.
 */
#include <platform/testing/input.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <platform/win32/window.h>

#include "backend/testing/send_input.h"
#include "user/input/key_translation.h"

namespace platform::testing {

namespace {

using detail::key_input;

struct Stroke {
    UINT virtual_key = 0;
    bool shift = false;
};

// Which key makes each character: TranslateMessage's own table read backwards, plain keys
// before shifted ones, so the two always agree.
const std::array<std::optional<Stroke>, 128>& strokes() {
    static const auto table = [] {
        std::array<std::optional<Stroke>, 128> made{};
        for (const bool shift : {false, true})
            for (UINT key = 1; key < 256; ++key) {
                const auto c = user::character_of(static_cast<int>(key), user::Modifiers{shift, false, false});
                // The cast keeps a negative char from turning into a huge index. It becomes 128 or
                // more, which the bounds test below drops.
                const auto index = c ? static_cast<unsigned char>(*c) : 0u;
                // The first key found keeps the character, so among keys with the same shift state
                // the lowest virtual key wins.
                if (c && index < made.size() && !made[index]) made[index] = Stroke{key, shift};
            }
        return made;
    }();
    return table;
}

std::vector<Stroke> strokes_for(std::string_view text) {
    std::vector<Stroke> out;
    for (const char c : text) {
        // The Enter key makes a carriage return, so a newline is looked up as one.
        const auto index = static_cast<unsigned char>(c == '\n' ? '\r' : c);
        if (index >= strokes().size() || !strokes()[index])
            throw std::invalid_argument("platform::testing::Keyboard::type: no key makes character " +
                                        std::to_string(static_cast<int>(static_cast<unsigned char>(c))));
        out.push_back(*strokes()[index]);
    }
    return out;
}

} // namespace

void Keyboard::press(UINT virtual_key) { detail::send_input({key_input(virtual_key, false)}); }

void Keyboard::release(UINT virtual_key) { detail::send_input({key_input(virtual_key, true)}); }

void Keyboard::tap(UINT virtual_key) {
    press(virtual_key);
    release(virtual_key);
}

void Keyboard::chord(std::initializer_list<UINT> keys) {
    for (const UINT key : keys) press(key);
    // Released in reverse, so that modifiers outlast the key they modify: Ctrl, Shift, S goes up
    // as S, Shift, Ctrl.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) release(*key);
}

void Keyboard::type(std::string_view text) {
    std::vector<INPUT> inputs;
    for (const Stroke& stroke : strokes_for(text)) {
        // Shift wraps each shifted character by itself. "Ab" becomes Shift down, A down, A up,
        // Shift up, B down, B up.
        if (stroke.shift) inputs.push_back(key_input(VK_SHIFT, false));
        inputs.push_back(key_input(stroke.virtual_key, false));
        inputs.push_back(key_input(stroke.virtual_key, true));
        if (stroke.shift) inputs.push_back(key_input(VK_SHIFT, true));
    }
    detail::send_input(std::move(inputs));
}

} // namespace platform::testing
