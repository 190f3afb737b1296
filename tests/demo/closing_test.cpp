// Every way of closing the program while workers of every page sleep, wait or show boxes: the
// process ends with status 0, within the shutdown's 5 s of grace and one second, and the
// workers' boxes go with it. Each case is a process of its own, since its end is the point.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include <unistd.h>

#include "demo_fixture.h"

namespace demo_test {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point closed_at;
Screen* the_screen = nullptr;

// Registered before the program's registry exists, so it runs after the registry's shutdown:
// the last thing before the process ends.
void check_the_end() {
    const auto real_ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closed_at).count();
    const std::size_t boxes = the_screen->message_boxes().size();
    std::fprintf(stderr, "ended %lld ms after the close; %zu boxes left\n", static_cast<long long>(real_ms), boxes);
    const double grace_ms = 5000 / time_scale;
    if (real_ms > grace_ms + 1000) _exit(3);
    if (boxes != 0) _exit(4);
}

struct Way {
    const char* name;
    std::function<void(Screen&, DemoDriver&)> close;
};

// The main dialog takes the keyboard once its caption bar has been clicked.
void activate(Screen& screen, DemoDriver& demo) {
    const platform::testing::Rect frame = demo.main_dialog().rect();
    screen.mouse().click_at(POINT{frame.left + 60, frame.top + 8});
    screen.pump_for(std::chrono::milliseconds(50));
}

const Way ways[] = {
    {"OK", [](Screen& s, DemoDriver& d) { s.mouse().click_at(d.main_dialog().item(IDOK).centre()); }},
    {"Cancel", [](Screen& s, DemoDriver& d) { s.mouse().click_at(d.main_dialog().item(IDCANCEL).centre()); }},
    {"EscapeOnACaption",
     [](Screen& s, DemoDriver& d) {
         activate(s, d);
         d.show_pane(0);
         s.keyboard().tap(VK_ESCAPE);
     }},
    {"EscapeOnCancel",
     [](Screen& s, DemoDriver& d) {
         activate(s, d);
         s.mouse().press_at(d.main_dialog().item(IDCANCEL).centre());
         // Let go outside the button: the focus stays on it, and nothing is clicked.
         s.mouse().move_to(d.main_dialog().item(IDOK).centre());
         s.mouse().release();
         s.keyboard().tap(VK_ESCAPE);
     }},
    {"CloseBox", [](Screen& s, DemoDriver& d) { s.mouse().click_at(d.close_box()); }},
    {"AltF4",
     [](Screen& s, DemoDriver& d) {
         activate(s, d);
         s.keyboard().chord({VK_MENU, VK_F4});
     }},
};

// Workers of every page, each at a different point.
void start_every_kind_of_worker(Screen& screen, DemoDriver& demo) {
    auto box = [&](const char* text) {
        const MessageBoxWindow found = demo.wait_for_box(text);
        if (!found) throw std::runtime_error(std::string("no box ") + text);
        return found;
    };
    demo.click(0, button1);
    box("Hello!");                         // shows a box
    demo.click(0, button2);
    box("Ready to sleep!").press(IDOK);    // sleeps
    demo.click(1, button1);
    box("Ready to sleep!");                // shows a box, then will sleep and report
    demo.click(2, button2);
    box("Custom Exception Handler");       // inside its exception handler
    demo.click(3, button1);
    box("WAIT_TIMEOUT").press(IDOK);       // the caller's wait has ended; its worker's box stays
    demo.click(4, button1);                // polls for an abort once a second
    demo.click(4, button1);
    screen.pump_for(std::chrono::milliseconds(50));
}

// In the child: runs the program with `script` driving it, then ends the process the normal
// way, through exit-time destruction, which check_the_end watches.
[[noreturn]] void run_to_the_end(const std::function<void(Screen&, DemoDriver&)>& script) {
    std::atexit(check_the_end);
    Screen screen;
    the_screen = &screen;
    DemoDriver demo(screen);
    CDemoApp app;
    const bool ended = screen.run_modal([&] { app.InitInstance(); },
                                        [&] {
                                            if (!demo.wait_for_main_dialog()) _exit(10);
                                            script(screen, demo);
                                        },
                                        std::chrono::seconds(10));
    if (!ended) _exit(11);
    std::exit(0);
}

const char* const ended_well = "ended [0-9]+ ms after the close; 0 boxes left";

class ClosingEarly : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

class Closing : public ClosingEarly, public ::testing::WithParamInterface<Way> {};

TEST_P(Closing, EndsInTimeWithStatusZeroAndNoBoxLeft) {
    EXPECT_EXIT(run_to_the_end([](Screen& screen, DemoDriver& demo) {
                    start_every_kind_of_worker(screen, demo);
                    closed_at = Clock::now();
                    GetParam().close(screen, demo);
                }),
                ::testing::ExitedWithCode(0), ended_well);
}

// A worker whose sleep ends a moment after the close shows its second box on its page: the
// page must still be there (AddressSanitizer tells when it is not).
TEST_F(ClosingEarly, WorkerWakingWithinTheGraceFindsItsPage) {
    EXPECT_EXIT(run_to_the_end([](Screen& screen, DemoDriver& demo) {
                    demo.click(0, button2);
                    demo.wait_for_box("Ready to sleep!").press(IDOK);
                    // 8 of its 10 s, on the program's clock: it wakes 2 s into the 5 s of grace.
                    screen.pump_for(std::chrono::milliseconds(static_cast<int>(8000 / time_scale)));
                    closed_at = Clock::now();
                    screen.mouse().click_at(demo.main_dialog().item(IDOK).centre());
                    if (!demo.wait_for_box("::Sleep( 10000 ) is completed.")) _exit(12);
                }),
                ::testing::ExitedWithCode(0), ended_well);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, Closing, ::testing::ValuesIn(ways),
                         [](const ::testing::TestParamInfo<Way>& way) { return std::string(way.param.name); });

} // namespace
} // namespace demo_test
