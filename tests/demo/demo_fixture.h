// The demo's tests run the real application object's InitInstance on the test thread (its
// main dialog is the program's message loop) while a script plays the person. The clock runs
// ten times faster: the program's ten-second sleeps take one.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "driver/demo_driver.h"
#include "tandro_demo.h"

namespace demo_test {

using namespace demo_driver;

inline constexpr double time_scale = 10;

// Milliseconds on the program's clock, which is the scaled one.
inline DWORD now() { return ::GetTickCount(); }

class DemoTest : public ::testing::Test {
protected:
    // Runs the program until its dialog ends. `script` runs once the dialog shows; unless it
    // ended the dialog itself, OK ends it (at ok_clicked_at on the program's clock). False when
    // the program did not end by itself.
    bool run(const std::function<void()>& script) {
        return screen.run_modal([&] { app.InitInstance(); },
                                [&] {
                                    ASSERT_TRUE(demo.wait_for_main_dialog());
                                    main_thread = demo.main_dialog().thread();
                                    script();
                                    if (demo.main_dialog().visible()) {
                                        ok_clicked_at = now();
                                        screen.mouse().click_at(demo.main_dialog().item(IDOK).centre());
                                    }
                                },
                                std::chrono::seconds(20));
    }

    // The box with this text, checked to be captioned with the id of the thread showing it.
    MessageBoxWindow box(const std::string& text) const {
        const MessageBoxWindow found = demo.wait_for_box(text);
        EXPECT_TRUE(found) << "no box \"" << text << "\"";
        EXPECT_EQ(found.caption(), thread_caption(found.thread()));
        return found;
    }

    // True when every line of the box's text fits its text control's width, so none wraps.
    static bool no_line_wraps(const MessageBoxWindow& shown) {
        const Window text = shown.item(0xFFFF);
        const HDC dc = ::GetDC(text.handle());
        const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(text.handle(), WM_GETFONT, 0, 0)));
        const std::string message = shown.message();
        bool fits = true;
        for (std::size_t begin = 0, end; begin <= message.size(); begin = end + 1) {
            end = std::min(message.find('\n', begin), message.size());
            SIZE extent{};
            ::GetTextExtentPoint32A(dc, message.c_str() + begin, static_cast<int>(end - begin), &extent);
            fits = fits && extent.cx <= text.client_rect().width();
        }
        ::SelectObject(dc, old);
        ::ReleaseDC(text.handle(), dc);
        return fits;
    }

    platform::testing::Screen screen;
    DemoDriver demo{screen};
    CDemoApp app;
    DWORD main_thread = 0;
    DWORD ok_clicked_at = 0;
};

} // namespace demo_test
