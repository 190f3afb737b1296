#include <platform/testing/screen.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <platform/win32/kernel.h>
#include <platform/win32/window.h>

#include "backend/headless/headless_screen.h"
#include "backend/testing/pump.h"
#include "backend/testing/send_input.h"

namespace platform::testing {

namespace {

// The setting is checked first, so that a wrong one never starts a desktop backend.
backend::HeadlessScreen& require_headless() {
    const char* chosen = std::getenv("TANDRO_BACKEND");
    backend::HeadlessScreen* screen = nullptr;
    if (chosen && std::string_view(chosen) == "headless") screen = backend::headless_screen();
    if (!screen)
        throw std::runtime_error(
            "platform::testing::Screen needs the headless screen: run the test with "
            "TANDRO_BACKEND=headless (the test command sets it)");
    return *screen;
}

// Messages still queued for the thread (thread messages, a quit flag) would reach the next
// test's loop; the windows they were for are gone.
void drop_queued_messages() {
    MSG msg;
    for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {}
}

} // namespace

Screen::Screen() : thread_id_(GetCurrentThreadId()) {
    require_headless().clear_records();
    detail::reset_input();
}

Screen::~Screen() {
    for (const Window& window : windows_of_thread(thread_id_))
        if (window.exists()) DestroyWindow(window.handle());
    drop_queued_messages();
    // After the windows: a button left pressed is released with nothing under it to click.
    detail::reset_input();
    drop_queued_messages();
    backend::headless_screen()->set_sound_device(true);
}

void Screen::pump() const { detail::pump(); }

bool Screen::wait_until(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout) const {
    return detail::wait_until(condition, timeout);
}

} // namespace platform::testing
