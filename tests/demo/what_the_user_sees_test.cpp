// Each button, clicked for real, and the boxes that follow it: their texts, their order, the
// thread that shows each one (named in its caption) and when each appears.
#include <string>
#include <vector>

#include "demo_fixture.h"

namespace demo_test {
namespace {

// Who shows a box: a worker, owned by the page's dialog; the custom exception handler's worker,
// owned by nothing; or the caller, the main thread.
enum class Shows { worker, unowned_worker, caller };

// One thing the person does or sees.
struct Step {
    enum Kind { click, see, answer } kind;
    int pane = 0;
    int button = 0;         // click
    std::string text{};     // see, answer: the box's text
    Shows shows = Shows::worker;
    DWORD after_ms = 0;     // see: at least this long after the previous step
    DWORD within_ms = 3000; // see: and at most this long after it
};

Step click(int pane, int button) { return {Step::click, pane, button}; }
Step see(std::string text, Shows shows = Shows::worker, DWORD after_ms = 0, DWORD within_ms = 3000) {
    return {Step::see, 0, 0, std::move(text), shows, after_ms, within_ms};
}
Step answer(std::string text) { return {Step::answer, 0, 0, std::move(text)}; }
// Seen and closed at once.
std::vector<Step> closes(std::string text, Shows shows = Shows::worker, DWORD after_ms = 0,
                         DWORD within_ms = 3000) {
    return {see(text, shows, after_ms, within_ms), answer(text)};
}

std::string report(const char* routine, int result, int error, int key, const char* message = nullptr) {
    std::string text = std::string("Completion Routine=&") + routine + "\n";
    if (message) text += std::string("Message=") + message + "\n";
    return text + "Return Value=" + std::to_string(result) + "\nError Code=" + std::to_string(error) +
           "\nCompletion Key=" + std::to_string(key);
}

struct Row {
    const char* name;
    std::vector<std::vector<Step>> steps;
};

const char* const ready = "Ready to sleep!";
const char* const slept = "::Sleep( 10000 ) is completed.";
const char* const page2 = "CExampleDlg2::OnCompleteMyFunction1";
const char* const page3 = "CExampleDlg3::OnCompleteMyFunctionThrow";
const char* const page5 = "CExampleDlg5::OnCompleteMyFunctionWait";

const Row rows[] = {
    {"SayHello", {{click(0, button1)}, closes("Hello!")}},
    {"Sleep", {{click(0, button2)}, closes(ready), closes(slept, Shows::worker, 9500, 14000)}},
    {"SleepThenNotify",
     {{click(1, button1)}, closes(ready), closes(report(page2, 345, 0, 777, slept), Shows::worker, 9500, 14000)}},
    {"DefaultExceptionHandler", {{click(2, button1)}, closes(report(page3, 0, -1, 777))}},
    {"CustomExceptionHandler",
     {{click(2, button2)}, closes("Custom Exception Handler", Shows::unowned_worker), closes(report(page3, 456, 333, 888))}},
    // The worker's box stays open; the caller's wait gives up 5 s after the click.
    {"WaitWithMessageLoop",
     {{click(3, button1), see(ready)},
      closes("WAIT_TIMEOUT", Shows::caller, 4000, 9000),
      {answer(ready)},
      closes(slept, Shows::worker, 9500, 14000)}},
    {"Wait", {{click(4, button1)}, closes(report(page5, 100, 0, 777), Shows::worker, 9500, 14000)}},
    {"AbortWaiting", {{click(4, button1), click(4, button2)}, closes(report(page5, 999, 0, 777), Shows::worker, 0, 1500)}},
};

class WhatTheUserSees : public DemoTest, public ::testing::WithParamInterface<Row> {};

TEST_P(WhatTheUserSees, BoxesInOrderFromTheirThreads) {
    std::vector<Step> steps;
    for (const auto& group : GetParam().steps) steps.insert(steps.end(), group.begin(), group.end());

    EXPECT_TRUE(run([&] {
        DWORD last = now();
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::click:
                ASSERT_TRUE(demo.click(step.pane, step.button));
                break;
            case Step::see: {
                const MessageBoxWindow seen = box(step.text);
                ASSERT_TRUE(seen);
                const DWORD waited = now() - last;
                EXPECT_GE(waited, step.after_ms) << step.text;
                EXPECT_LE(waited, step.within_ms) << step.text;
                EXPECT_TRUE(no_line_wraps(seen)) << step.text;
                EXPECT_EQ(seen.thread() == main_thread, step.shows == Shows::caller) << step.text;
                EXPECT_EQ(seen.owner() == demo.main_dialog(), step.shows != Shows::unowned_worker) << step.text;
                break;
            }
            case Step::answer:
                ASSERT_TRUE(demo.wait_for_box(step.text).press(IDOK)) << step.text;
                break;
            }
            last = now();
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(EveryButton, WhatTheUserSees, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

} // namespace
} // namespace demo_test
