// A person's mouse and keyboard. Everything goes through SendInput, so hit-testing, capture,
// focus, activation and the controls' own logic all run as for real input. After injecting,
// each call runs the calling thread's messages until none is waiting, so input to windows of
// the calling thread has been handled when it returns; windows of other threads handle it in
// their own time (wait_until what should follow).
#pragma once

#include <initializer_list>
#include <string_view>

#include <platform/win32/types.h>

namespace platform::testing {

enum class Button { left, right, middle };

class Mouse {
public:
    void move_to(POINT screen);
    void press(Button button = Button::left);
    void release(Button button = Button::left);
    void press_at(POINT screen, Button button = Button::left);
    void click_at(POINT screen, Button button = Button::left);
    void double_click_at(POINT screen);
    void right_click_at(POINT screen) { click_at(screen, Button::right); }
    // In WHEEL_DELTA units (120 a notch), positive away from the person.
    void wheel(int delta);
    POINT position() const;
};

class Keyboard {
public:
    void press(UINT virtual_key);
    void release(UINT virtual_key);
    void tap(UINT virtual_key);
    // Keys pressed in order and released in reverse: chord({VK_CONTROL, 'C'}),
    // chord({VK_SHIFT, VK_TAB}), chord({VK_MENU, 'F'}).
    void chord(std::initializer_list<UINT> keys);
    // Each character as the keys of a US layout that make it (Shift where needed), so the
    // target's TranslateMessage turns them into WM_CHAR; '\n' is Enter. Throws
    // std::invalid_argument, typing nothing, for a character no key makes.
    void type(std::string_view text);
};

} // namespace platform::testing
