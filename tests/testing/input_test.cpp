// Input through the driver reaches windows as a person's would: mouse messages at the right
// client coordinates, keys as key messages and the characters TranslateMessage makes of them.
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "probe.h"

namespace {

using platform::testing::Button;
using platform::testing::Keyboard;
using platform::testing::Mouse;
using platform::testing::Screen;

// The filter for what the probe wrote down: painting, activation and other traffic is dropped, but
// moves are kept, so a stray extra move fails a case.
const std::vector<UINT> mouse_messages{WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,
                                       WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP};

// One mouse action, given the target in screen coordinates, and the messages it must cause, in
// order.
struct MouseCase {
    const char* what;
    std::function<void(Mouse&, POINT)> act;
    std::vector<UINT> expected;
};

class MouseInput : public ::testing::TestWithParam<MouseCase> {
protected:
    Screen screen;
    Probe probe{{100, 80, 300, 230}};
};

// The client point (30, 20) is turned into a screen point for the mouse, and each message must
// carry (30, 20) again in its lparam. The framed probe has a caption, so client and window
// coordinates differ and a mix-up would show.
TEST_P(MouseInput, ArrivesAtTheClientPointAimedAt) {
    const MouseCase& c = GetParam();
    const POINT client{30, 20};
    // Drops what arrived while the window was created, so that only the action's messages are
    // compared.
    probe.forget();
    c.act(screen.mouse(), probe.window().to_screen(client));
    const std::vector<Received> got = probe.received(mouse_messages);
    std::vector<UINT> messages;
    for (const Received& r : got) {
        messages.push_back(r.message);
        EXPECT_EQ(r.lparam, MAKELPARAM(client.x, client.y)) << c.what;
    }
    EXPECT_EQ(messages, c.expected) << c.what;
}

// In a double click the second press arrives as WM_LBUTTONDBLCLK in place of a second
// WM_LBUTTONDOWN; this depends on the probe's class having CS_DBLCLKS.
INSTANTIATE_TEST_SUITE_P(
    Actions, MouseInput,
    ::testing::Values(
        MouseCase{"move", [](Mouse& m, POINT p) { m.move_to(p); }, {WM_MOUSEMOVE}},
        MouseCase{"press", [](Mouse& m, POINT p) { m.press_at(p); },
                  {WM_MOUSEMOVE, WM_LBUTTONDOWN}},
        MouseCase{"click", [](Mouse& m, POINT p) { m.click_at(p); },
                  {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        MouseCase{"right click", [](Mouse& m, POINT p) { m.right_click_at(p); },
                  {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP}},
        MouseCase{"double click", [](Mouse& m, POINT p) { m.double_click_at(p); },
                  {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}}));

// Unlike button messages, the wheel message goes to the window with the focus and carries screen
// coordinates, hence SetFocus first and the comparison with the unconverted point.
TEST(MouseWheel, GoesToTheFocusWithItsDeltaAndTheScreenPoint) {
    Screen screen;
    Probe probe{{100, 80, 300, 230}};
    SetFocus(probe.handle());
    const POINT at = probe.window().to_screen({30, 20});
    screen.mouse().move_to(at);
    screen.mouse().wheel(-120);
    const std::vector<Received> got = probe.received({WM_MOUSEWHEEL});
    ASSERT_EQ(got.size(), 1u);
    // The delta is the signed high word of wparam: -120 is stored as 0xFF88 and would read as
    // 65416 without the cast to SHORT.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(got[0].wparam)), -120);
    EXPECT_EQ(got[0].lparam, MAKELPARAM(at.x, at.y));
}

TEST(MousePosition, FollowsTheMoveAndStopsAtTheScreensEdge) {
    Screen screen;
    screen.mouse().move_to({321, 123});
    EXPECT_EQ(screen.mouse().position().x, 321);
    EXPECT_EQ(screen.mouse().position().y, 123);
    // Each axis is clamped by itself: x from -50 to 0, y from 100000 to the last row, one less
    // than the screen's height.
    screen.mouse().move_to({-50, 100000});
    EXPECT_EQ(screen.mouse().position().x, 0);
    EXPECT_EQ(screen.mouse().position().y, screen.size().cy - 1);
}

class KeyInput : public ::testing::Test {
protected:
    Screen screen;
    Probe probe{{100, 80, 300, 230}};

    void SetUp() override {
        // Key messages go to the window with the focus, so it is set before any typing; forget
        // then drops the messages that creation and the focus change caused.
        SetFocus(probe.handle());
        probe.forget();
    }

    std::string typed() const {
        std::string text;
        // WM_SYSCHAR is included because a character typed with Alt held arrives as that and not
        // as WM_CHAR.
        for (const Received& r : probe.received({WM_CHAR, WM_SYSCHAR}))
            text += static_cast<char>(r.wparam);
        return text;
    }

    // Key messages as "down A", "up SHIFT"-like pairs of message and key.
    std::vector<std::pair<UINT, WPARAM>> keys() const {
        std::vector<std::pair<UINT, WPARAM>> out;
        for (const Received& r : probe.received({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}))
            out.emplace_back(r.message, r.wparam);
        return out;
    }
};

// Six characters make sixteen key messages: a press and a release each, plus a Shift pair around
// 'B' and another around '?'. Virtual key codes for letters are the capitals, so 'a' is key 'A'
// without Shift. The newline is typed as Return, whose character is '\r'.
TEST_F(KeyInput, TypedTextArrivesAsKeysAndCharacters) {
    screen.keyboard().type("aB1 ?\n");
    EXPECT_EQ(typed(), "aB1 ?\r");
    const std::vector<std::pair<UINT, WPARAM>> expected{
        {WM_KEYDOWN, 'A'},       {WM_KEYUP, 'A'},        {WM_KEYDOWN, VK_SHIFT},
        {WM_KEYDOWN, 'B'},       {WM_KEYUP, 'B'},        {WM_KEYUP, VK_SHIFT},
        {WM_KEYDOWN, '1'},       {WM_KEYUP, '1'},        {WM_KEYDOWN, VK_SPACE},
        {WM_KEYUP, VK_SPACE},    {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, VK_OEM_2},
        {WM_KEYUP, VK_OEM_2},    {WM_KEYUP, VK_SHIFT},   {WM_KEYDOWN, VK_RETURN},
        {WM_KEYUP, VK_RETURN}};
    EXPECT_EQ(keys(), expected);
}

TEST_F(KeyInput, AnUntypableCharacterTypesNothing) {
    EXPECT_THROW(screen.keyboard().type("ok\xC3\xA9"), std::invalid_argument);
    // The two plain letters come first, yet they must not arrive either: the text is refused as a
    // whole before any key is sent.
    EXPECT_TRUE(keys().empty());
}

struct ChordCase {
    const char* what;
    std::function<void(Keyboard&)> press;
    std::vector<std::pair<UINT, WPARAM>> expected_keys;
    std::string expected_text;
};

// KeyInput is a plain fixture, so the parameter comes from WithParamInterface; SetUp and the typed
// and keys helpers are shared with the tests above.
class Chords : public KeyInput, public ::testing::WithParamInterface<ChordCase> {};

TEST_P(Chords, PressInOrderAndReleaseInReverse) {
    const ChordCase& c = GetParam();
    c.press(screen.keyboard());
    EXPECT_EQ(keys(), c.expected_keys) << c.what;
    EXPECT_EQ(typed(), c.expected_text) << c.what;
}

// Ctrl+C yields character 3, the letter's code 67 less 64. With Alt (VK_MENU) held, the keys
// arrive as WM_SYSKEYDOWN and WM_SYSKEYUP, and the letter stays lower case because Shift is not
// down.
INSTANTIATE_TEST_SUITE_P(
    Keys, Chords,
    ::testing::Values(
        ChordCase{"Ctrl+C", [](Keyboard& k) { k.chord({VK_CONTROL, 'C'}); },
                  {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'C'}, {WM_KEYUP, 'C'}, {WM_KEYUP, VK_CONTROL}},
                  "\x03"},
        ChordCase{"Shift+Tab", [](Keyboard& k) { k.chord({VK_SHIFT, VK_TAB}); },
                  {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, VK_TAB}, {WM_KEYUP, VK_TAB}, {WM_KEYUP, VK_SHIFT}},
                  "\t"},
        ChordCase{"Alt+F", [](Keyboard& k) { k.chord({VK_MENU, 'F'}); },
                  {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'F'}, {WM_SYSKEYUP, 'F'}, {WM_SYSKEYUP, VK_MENU}},
                  "f"},
        ChordCase{"a held key", [](Keyboard& k) { k.press('Q'); k.release('Q'); },
                  {{WM_KEYDOWN, 'Q'}, {WM_KEYUP, 'Q'}}, "q"}));

} // namespace
