// Drives the demo's main dialog on the headless screen as a person would: opens panes by
// clicking their captions, clicks the pages' buttons, and reads and answers the message boxes
// the workers and the pages show. Shared by the scripted tour and the tests.
#pragma once

#include <array>
#include <chrono>
#include <string>

#include <platform/testing.h>

namespace demo_driver {

using platform::testing::MessageBoxWindow;
using platform::testing::Screen;
using platform::testing::Window;

inline constexpr int pane_count = 5;

struct PaneTexts {
    const char* title;
    const char* button1;  // id 1000
    const char* button2;  // id 1002, or null
};

// What the person reads on each pane, from the top down.
inline constexpr std::array<PaneTexts, pane_count> panes{{
    {"Tandro Launcher - tandro::launch()", "Say Hello!", "Sleep 10000 milliseconds"},
    {"Completion Routine - tandro::on_completion()", "Sleep 10000 milliseconds then notify caller thread", nullptr},
    {"Exception Handler", "Default Exception Handler", "Custom Exception Handler"},
    {"Inter-thread Communications - From Caller Thread", "Wait  for 5000 milliseconds with message loop", nullptr},
    {"Inter-thread Communications - From Worker Thread", "Wait  for 10000 milliseconds", "Abort waiting"},
}};

inline constexpr int button1 = 1000;
inline constexpr int button2 = 1002;

// "Thread ID: %x" of a thread, as the program writes it.
std::string thread_caption(DWORD thread_id);

class DemoDriver {
public:
    explicit DemoDriver(Screen& screen) : screen_(screen) {}

    // Waits until the main dialog is shown with every control painted; false if it never is.
    bool wait_for_main_dialog(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    Window main_dialog() const { return dialog_; }
    Window stack() const { return dialog_.item(1000); }
    Window caption(int pane) const { return stack().item(pane); }
    // The page of a pane, told by its first button's text.
    Window page(int pane) const;
    Window button(int pane, int id) const { return page(pane).item(id); }
    // The pane whose page is shown, or -1.
    int open_pane() const;

    // A point of the main dialog's close box, in screen coordinates.
    POINT close_box() const;

    // Clicks the pane's caption unless the pane is open, and waits until its page shows.
    bool show_pane(int pane);
    // Opens the pane if needed and clicks the button, near its left end, where boxes leave it
    // uncovered.
    bool click(int pane, int id);

    // The first open message box with exactly this text, waiting up to `timeout`; empty if none.
    MessageBoxWindow wait_for_box(const std::string& text,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // True when no box with this text appears within `period`.
    bool no_box_for(const std::string& text, std::chrono::milliseconds period) const;

private:
    Screen& screen_;
    Window dialog_;
};

} // namespace demo_driver
