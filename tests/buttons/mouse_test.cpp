// Clicking buttons with the mouse: what counts as a click, how the pushed look follows the
// cursor while the button holds the capture, and what ends a press without one.
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "button_fixture.h"

namespace button_test {
namespace {

using platform::testing::Mouse;

// Where the cursor goes, relative to the button.
enum class Spot { inside, outside };

// A press happens at `where`; a release first moves there and then lets go, because the release
// itself takes no position.
struct Step {
    enum { press, move, release } what;
    Spot where;
};

// `clicks` is the number of BN_CLICKED expected from the whole path. `name` becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
};

// The plain TEST_F further down shares this fixture but has no parameter, so it must not call
// GetParam.
class MouseClicks : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MouseClicks, OnlyAReleaseInsideAfterAPressInsideClicks) {
    const ClickCase& c = GetParam();
    const HWND button = make(BS_PUSHBUTTON);
    const Window w(button);
    const auto at = [&](Spot s) { return s == Spot::inside ? w.centre() : w.rect().bottom_right() + Offset{30, 30}; };
    Mouse& mouse = screen.mouse();
    for (const Step& step : c.steps) {
        switch (step.what) {
        case Step::press: mouse.press_at(at(step.where)); break;
        case Step::move: mouse.move_to(at(step.where)); break;
        case Step::release:
            mouse.move_to(at(step.where));
            mouse.release();
            break;
        }
    }
    EXPECT_EQ(log.count(100, BN_CLICKED), c.clicks) << c.name;
    // Whatever the path, the button must end unpushed with the capture free, even where the press
    // never touched it.
    EXPECT_FALSE(pushed(button)) << c.name;
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
}

using enum Spot;
// Only the two ends of a path decide: out_and_back_in clicks once although the cursor left on the
// way, and in_out_in_out does not click although it came back once.
INSTANTIATE_TEST_SUITE_P(
    Paths, MouseClicks,
    ::testing::Values(
        ClickCase{"release_inside", {{Step::press, inside}, {Step::release, inside}}, 1},
        ClickCase{"release_outside", {{Step::press, inside}, {Step::release, outside}}, 0},
        ClickCase{"out_and_back_in", {{Step::press, inside}, {Step::move, outside}, {Step::release, inside}}, 1},
        ClickCase{"in_out_in_out", {{Step::press, inside}, {Step::move, outside}, {Step::move, inside}, {Step::release, outside}}, 0},
        ClickCase{"pressed_elsewhere_released_inside", {{Step::press, outside}, {Step::release, inside}}, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MouseClicks, PressCapturesFocusesAndThePushedLookFollowsTheCursor) {
    const HWND other = make(BS_PUSHBUTTON, "Other", {20, 80, 120, 110}, 101);
    // The focus starts on the other button, so finding it on the pressed one later shows that the
    // press moved it.
    SetFocus(other);
    const HWND button = make(BS_PUSHBUTTON);
    const Window w(button);
    screen.mouse().press_at(w.centre());
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(button_state(button), static_cast<UINT>(BST_PUSHED | BST_FOCUS));
    // The button hears of moves beyond its edge only because it holds the capture. The look drops
    // there but the capture stays, which is what lets the press resume on the way back.
    screen.mouse().move_to(w.rect().bottom_right() + Offset{5, 5});
    EXPECT_FALSE(pushed(button));
    EXPECT_EQ(GetCapture(), button);
    screen.mouse().move_to(w.centre());
    EXPECT_TRUE(pushed(button));
    screen.mouse().release();
    EXPECT_EQ(button_state(button), static_cast<UINT>(BST_FOCUS));
    // Exactly one notice: without BS_NOTIFY the focus change is not reported.
    EXPECT_EQ(log.codes(100), std::vector<int>{BN_CLICKED});
    EXPECT_EQ(log.notices.back().from, button);
}

// Each way a press can be taken away unpushes the button and leaves the release unclicked.
struct CancelCase {
    const char* name;
    // Runs between the press and the release. It is given both buttons, and each way uses the one
    // it needs.
    std::function<void(HWND button, HWND other)> cancel;
};

class PressCancelled : public ButtonTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(PressCancelled, ReleaseAfterwardsIsNoClick) {
    const HWND other = make(BS_PUSHBUTTON, "Other", {20, 80, 120, 110}, 101);
    const HWND button = make(BS_PUSHBUTTON);
    screen.mouse().press_at(Window(button).centre());
    // Stops here if the press did not take, since the checks after the cancellation would then
    // pass for nothing.
    ASSERT_TRUE(pushed(button));
    GetParam().cancel(button, other);
    // Handles whatever the cancellation left in the queue before the state is looked at.
    screen.pump();
    EXPECT_FALSE(pushed(button)) << GetParam().name;
    // Compared with the button and not with null, because in the "capture" case the other button
    // holds the capture now.
    EXPECT_NE(GetCapture(), button) << GetParam().name;
    screen.mouse().release();
    EXPECT_EQ(log.count(100, BN_CLICKED), 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PressCancelled,
    ::testing::Values(CancelCase{"focus", [](HWND, HWND other) { SetFocus(other); }},
                      CancelCase{"capture", [](HWND, HWND other) { SetCapture(other); }},
                      CancelCase{"cancel_mode", [](HWND button, HWND) { SendMessageA(button, WM_CANCELMODE, 0, 0); }},
                      CancelCase{"disabled", [](HWND button, HWND) { EnableWindow(button, FALSE); }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ButtonTest, DisabledButtonIgnoresMouseAndBmClick) {
    const HWND button = make(BS_PUSHBUTTON | WS_DISABLED);
    screen.mouse().click_at(Window(button).centre());
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(log.notices.empty());
    EXPECT_FALSE(pushed(button));
    // The same click works once the button is enabled, so the silence before came from the
    // disabled state. A count of 1 also shows that neither ignored attempt was kept for later.
    EnableWindow(button, TRUE);
    screen.mouse().click_at(Window(button).centre());
    EXPECT_EQ(log.count(100, BN_CLICKED), 1);
}

// A double click is one click and a BN_DBLCLK for the types that report double clicks, and
// simply two clicks for the rest.
struct DoubleClickCase {
    DWORD style;
    // Every notice one double click causes, in order, so an extra one fails the test as well.
    std::vector<int> codes;
};

class DoubleClicks : public ButtonTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClicks, ReportAsThePlatformDoes) {
    const HWND button = make(GetParam().style);
    screen.mouse().double_click_at(Window(button).centre());
    EXPECT_EQ(log.codes(100), GetParam().codes) << "style " << GetParam().style;
    EXPECT_FALSE(pushed(button));
    EXPECT_EQ(GetCapture(), nullptr);
}

// With BS_NOTIFY the first press also brings BN_SETFOCUS, ahead of the click. Where BN_DBLCLK is
// sent, the second release adds no further BN_CLICKED. The cases have no names, which is why a
// failure prints the style.
INSTANTIATE_TEST_SUITE_P(
    Types, DoubleClicks,
    ::testing::Values(DoubleClickCase{BS_OWNERDRAW, {BN_CLICKED, BN_DBLCLK}},
                      DoubleClickCase{BS_RADIOBUTTON, {BN_CLICKED, BN_DBLCLK}},
                      DoubleClickCase{BS_PUSHBUTTON | BS_NOTIFY, {BN_SETFOCUS, BN_CLICKED, BN_DBLCLK}},
                      DoubleClickCase{BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}},
                      DoubleClickCase{BS_AUTOCHECKBOX, {BN_CLICKED, BN_CLICKED}}));

// A button whose thread is slow to go on once it has been pressed (a loaded machine, a
// sanitizer build): the next input arrives while it still holds the capture.
WNDPROC button_procedure = nullptr;
// Presses the slowed button has handled, counting both presses of a double click. The window
// procedure raises it and the clicking script waits on it.
std::atomic<int> presses{0};
// The button's own procedure runs first, so it has already taken the capture when the count goes
// up. The pause comes after that and before returning, which leaves time for the next input to
// arrive while the capture is held.
LRESULT CALLBACK slow_after_press(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const LRESULT result = CallWindowProcA(button_procedure, window, message, wparam, lparam);
    // The second press of a double click comes as WM_LBUTTONDBLCLK, so both messages must count.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        ++presses;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return result;
}

// Quick clicks on two buttons: each press goes where the pointer is once the input before it
// has been handled, so a capture released by then no longer holds it.
struct QuickClicksCase {
    // Used only in messages, so it may hold spaces and commas, unlike the names that become test
    // names.
    const char* name;
    bool double_click_first;
};

// googletest finds this by overload and prints the name in place of the raw bytes of the case.
void PrintTo(const QuickClicksCase& c, std::ostream* out) { *out << c.name; }

class QuickClicks : public ButtonTest, public ::testing::WithParamInterface<QuickClicksCase> {};

TEST_P(QuickClicks, EachReachesTheButtonUnderThePointer) {
    const QuickClicksCase c = GetParam();
    const HWND first = make(BS_PUSHBUTTON, "A", {20, 20, 120, 50}, 100);
    const HWND second = make(BS_PUSHBUTTON, "B", {20, 80, 120, 110}, 200);
    // Only A is slowed. The old procedure has to be stored before A gets its next message, because
    // slow_after_press calls through it.
    button_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&slow_after_press)));
    const POINT on_first = Window(first).centre();
    const POINT on_second = Window(second).centre();
    constexpr int rounds = 10;
    // A push button without BS_NOTIFY turns a double click into two BN_CLICKED, so ten rounds give
    // 20 from A and 10 from B.
    const int first_clicks = c.double_click_first ? 2 : 1;
    // At least, not exactly, so that a surplus click ends the wait too; the exact counts are
    // checked afterwards.
    const auto all_clicked = [&] {
        return log.count(100, BN_CLICKED) >= rounds * first_clicks && log.count(200, BN_CLICKED) >= rounds;
    };
    // The counter is global and still holds the total of the case before.
    presses = 0;
    // The click on B arrives while A, pressed last, still holds the capture.
    EXPECT_TRUE(screen.run_modal([&] { screen.wait_until(all_clicked, std::chrono::seconds(5)); },
                                 [&] {
                                     for (int round = 1; round <= rounds; ++round) {
                                         if (c.double_click_first)
                                             screen.mouse().double_click_at(on_first);
                                         else
                                             screen.mouse().click_at(on_first);
                                         // Waits for A's last press to be handled, not for its
                                         // click to be reported: with double clicks, round 3 goes
                                         // on at 6 presses. Equality is enough because A gets no
                                         // more input until this has passed.
                                         ASSERT_TRUE(screen.wait_until([&] { return presses == round * first_clicks; }));
                                         screen.mouse().click_at(on_second);
                                     }
                                 }))
        << c.name;
    // Exact counts show that no click meant for B was taken by A, and that none was lost or
    // doubled.
    EXPECT_EQ(log.count(100, BN_CLICKED), rounds * first_clicks) << c.name;
    EXPECT_EQ(log.count(200, BN_CLICKED), rounds) << c.name;
    EXPECT_FALSE(pushed(first));
    EXPECT_FALSE(pushed(second));
    EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sequences, QuickClicks,
                         ::testing::Values(QuickClicksCase{"a double click, then a click elsewhere", true},
                                           QuickClicksCase{"a click, then a click elsewhere", false}));

TEST_F(ButtonTest, ParentMayDestroyTheButtonWhileItClicks) {
    // Makes the parent destroy the button while it handles BN_CLICKED, so the window is gone
    // before its own click handling has returned.
    log.destroy_on_click = true;
    const HWND button = make(BS_AUTOCHECKBOX);
    screen.mouse().click_at(Window(button).centre());
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(log.count(100, BN_CLICKED), 1);
    // The capture must not stay behind with a window that no longer exists.
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
} // namespace button_test
