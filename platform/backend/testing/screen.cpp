#include <platform/testing/screen.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <platform/win32/kernel.h>
#include <platform/win32/window.h>

#include "backend/testing/pump.h"

namespace platform::testing {

namespace {

void require_headless() {
    const char* chosen = std::getenv("TANDRO_BACKEND");
    if (!chosen || std::string_view(chosen) != "headless")
        throw std::runtime_error(
            "platform::testing::Screen needs the headless screen: run the test with "
            "TANDRO_BACKEND=headless (the test command sets it)");
}

// Messages still queued for the thread (thread messages, a quit flag) would reach the next
// test's loop; the windows they were for are gone.
void drop_queued_messages() {
    MSG msg;
    for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {}
}

} // namespace

Screen::Screen() : thread_id_(GetCurrentThreadId()) { require_headless(); }

Screen::~Screen() {
    for (const Window& window : windows_of_thread(thread_id_))
        if (window.exists()) DestroyWindow(window.handle());
    drop_queued_messages();
}

void Screen::pump() const { detail::pump(); }

bool Screen::wait_until(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout) const {
    return detail::wait_until(condition, timeout);
}

} // namespace platform::testing
