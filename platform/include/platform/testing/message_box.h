// A message box on the screen: its caption, its message and its buttons.
#pragma once

#include <string>
#include <vector>

#include <platform/testing/window.h>

namespace platform::testing {

class MessageBoxWindow : public Window {
public:
    using Window::Window;
    explicit MessageBoxWindow(const Window& window) : Window(window) {}

    std::string caption() const { return text(); }
    std::string message() const;
    // Button captions, left to right.
    std::vector<std::string> buttons() const;
    Window button(int id) const { return item(id); }
    // Clicks the button with this id (IDOK, IDYES, ...) with the mouse and waits (pumping) for
    // the box to go, so the next box looked for is not this one. False when it is still there
    // after the default timeout, or, touching nothing, when the box has no such button.
    bool press(int id) const;
};

} // namespace platform::testing
