/*
 * Builds mouse inputs from screen pixels and button names and hands them to send_input. A click or
 * double click sends its move and its button changes as one batch, while press_at makes two
 * separate calls. Nothing here remembers which buttons are down, so a press needs its own release.
 */
#include <platform/testing/input.h>

#include <algorithm>
#include <array>

#include <platform/win32/gdi.h>

#include "backend/testing/send_input.h"

namespace platform::testing {

namespace {

using detail::mouse_input;

struct ButtonFlags {
    DWORD down;
    DWORD up;
};

// Indexed by the value of Button, so the rows must keep the enumeration's order. A value past the
// last row makes at() throw.
constexpr std::array<ButtonFlags, 3> button_flags{{
    {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
    {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
}};

const ButtonFlags& flags_of(Button button) { return button_flags.at(static_cast<std::size_t>(button)); }

// Absolute coordinates run from 0 to 65535 across the screen; the middle of a pixel's share
// maps back to that pixel however the input stage rounds. A pointer stops at the screen's edge.
INPUT move_input(POINT p) {
    const auto normal = [](LONG v, int size) {
        const long long pixel = std::clamp<long long>(v, 0, size - 1);
        // On a screen 1024 wide, pixel 0 becomes 32 and pixel 1023 becomes 65504. Scaled back by
        // 1024 / 65536 they are 0.5 and 1023.5, half a pixel from either neighbour.
        return static_cast<LONG>(((2 * pixel + 1) * 65536) / (2LL * size));
    };
    return mouse_input(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                       normal(p.x, GetSystemMetrics(SM_CXSCREEN)),
                       normal(p.y, GetSystemMetrics(SM_CYSCREEN)));
}

} // namespace

void Mouse::move_to(POINT screen) { detail::send_input({move_input(screen)}); }

void Mouse::press(Button button) { detail::send_input({mouse_input(flags_of(button).down)}); }

void Mouse::release(Button button) { detail::send_input({mouse_input(flags_of(button).up)}); }

void Mouse::press_at(POINT screen, Button button) {
    move_to(screen);
    press(button);
}

void Mouse::click_at(POINT screen, Button button) {
    const ButtonFlags& flags = flags_of(button);
    detail::send_input({move_input(screen), mouse_input(flags.down), mouse_input(flags.up)});
}

void Mouse::double_click_at(POINT screen) {
    const ButtonFlags& flags = flags_of(Button::left);
    // There is no move between the two clicks, so both land on the same point.
    detail::send_input({move_input(screen), mouse_input(flags.down), mouse_input(flags.up),
                        mouse_input(flags.down), mouse_input(flags.up)});
}

void Mouse::wheel(int delta) {
    // The delta travels as unsigned with its bits unchanged: -120 is sent as 0xFFFFFF88.
    detail::send_input({mouse_input(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta))});
}

POINT Mouse::position() const {
    POINT p{};
    GetCursorPos(&p);
    return p;
}

} // namespace platform::testing
