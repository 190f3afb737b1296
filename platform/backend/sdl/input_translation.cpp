/*
 * Turns one SDL event into at most one input event for the layer. window_id_of() gives the SDL
 * window id from which a caller can find the Placement that translate_input() needs. The only
 * state carried between calls is the caller's `pointer`: mouse and wheel events write it, key and
 * text events read it. Events therefore have to be translated in the order they arrived.
 */
#include "backend/sdl/input_translation.h"

#include <cmath>
#include <cstring>

#include "backend/sdl/key_map.h"

namespace platform::backend {

namespace {

constexpr int wheel_delta = 120;

// The layer counts left 0, right 1, middle 2, unlike SDL's own numbers. Other buttons give no
// event.
std::optional<int> button_of(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
    }
}

// Scales first and adds the origin after, because the origin is already in layer pixels. At factor
// 2 with origin (100,50), SDL's (-3,9) becomes local (-2,4) and so (98,54).
POINT on_screen(const Placement& window, const Scale& scale, Sint32 x, Sint32 y) {
    const POINT local = scale.to_layer(POINT{x, y});
    return POINT{window.origin.x + local.x, window.origin.y + local.y};
}

InputEvent event_of(InputKind kind, const Placement& window, POINT screen) {
    InputEvent event;
    event.kind = kind;
    event.window = window.id;
    event.screen = screen;
    return event;
}

int wheel_notches(const SDL_MouseWheelEvent& wheel) {
    // Smooth scrolling gives fractions of a notch; older devices only whole ones.
    const float precise = wheel.preciseY != 0.0f ? wheel.preciseY : static_cast<float>(wheel.y);
    // A quarter notch gives 30. Movement too small to round to one unit gives 0, which
    // translate_input() drops.
    const int delta = static_cast<int>(std::lround(precise * wheel_delta));
    // SDL marks the direction as flipped when the system has reversed the values; negating
    // restores the usual sign.
    return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta;
}

} // namespace

Uint32 window_id_of(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    default: return 0;
    }
}

std::optional<InputEvent> translate_input(const SDL_Event& event,
                                          const std::optional<Placement>& window,
                                          const Scale& scale, POINT& pointer) {
    if (!window) return std::nullopt;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        pointer = on_screen(*window, scale, event.motion.x, event.motion.y);
        return event_of(InputKind::mouse_move, *window, pointer);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = button_of(event.button.button);
        // Checked before `pointer` is touched, so an ignored button does not move the remembered
        // position.
        if (!button) return std::nullopt;
        pointer = on_screen(*window, scale, event.button.x, event.button.y);
        auto input = event_of(
            event.type == SDL_MOUSEBUTTONDOWN ? InputKind::button_down : InputKind::button_up,
            *window, pointer);
        input.button = *button;
        return input;
    }
    case SDL_MOUSEWHEEL: {
        const int delta = wheel_notches(event.wheel);
        if (delta == 0) return std::nullopt;
        pointer = on_screen(*window, scale, event.wheel.mouseX, event.wheel.mouseY);
        auto input = event_of(InputKind::wheel, *window, pointer);
        input.wheel_delta = delta;
        return input;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto key = map_key(event.key.keysym.scancode, event.key.keysym.sym);
        if (!key) return std::nullopt;
        // The event's repeat flag is not looked at, so a held key produces further key_down
        // events.
        auto input = event_of(event.type == SDL_KEYDOWN ? InputKind::key_down : InputKind::key_up,
                              *window, pointer);
        input.virtual_key = key->virtual_key;
        input.scan_code = key->scan_code;
        return input;
    }
    case SDL_TEXTINPUT: {
        auto input = event_of(InputKind::text, *window, pointer);
        // strnlen keeps the read inside SDL's fixed-size array even if no terminator is found
        // there.
        input.text.assign(event.text.text, strnlen(event.text.text, sizeof event.text.text));
        if (input.text.empty()) return std::nullopt;
        return input;
    }
    default: return std::nullopt;
    }
}

} // namespace platform::backend
