/*
 * Feeds hand-built SDL events to the translation functions and checks the layer's input events
 * that come out. The fixture's translate supplies a fixed window placement, a scale of 2 and a
 * pointer position that lasts through the test; mouse motion updates that position, and key
 * events, which carry none of their own, take it. Separate tests cover finding an event's window
 * id and turning Win32 hit-test codes into SDL's. An empty result means the event is dropped.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <platform/win32/window.h>

#include "backend/sdl/hit_test_map.h"
#include "backend/sdl/input_translation.h"

namespace {

using namespace platform::backend;

const auto our_window = reinterpret_cast<WindowId>(0x1234);

// A window whose top-left corner is at (100, 50) on the layer's screen, magnified twice.
class Translation : public ::testing::Test {
protected:
    // The pointer member is passed along with each event, so one translation can affect a later
    // one in the same test.
    std::optional<InputEvent> translate(const SDL_Event& event) {
        return translate_input(event, Placement{our_window, POINT{100, 50}}, Scale{2}, pointer);
    }

    static SDL_Event motion(Sint32 x, Sint32 y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event button(Uint32 type, Uint8 which, Sint32 x, Sint32 y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Takes both the whole and the precise amount, since the translation has to choose between
    // them. The mouse position is fixed at (20, 10), which lands at (110, 55) on the screen.
    static SDL_Event wheel(Sint32 y, float precise, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.preciseY = precise;
        e.wheel.direction = direction;
        e.wheel.mouseX = 20;
        e.wheel.mouseY = 10;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = keycode;
        return e;
    }

    // Starts at a spot no mouse event here produces, so a 7 in a result must have come from this
    // field.
    POINT pointer{7, 7};
};

TEST_F(Translation, PointerPositionsAreScaledBackAndPlacedOnTheScreen) {
    const auto moved = translate(motion(11, 7));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, InputKind::mouse_move);
    EXPECT_EQ(moved->window, our_window);
    // Half of 11 rounds down to 5 and half of 7 to 3, which gives 100 + 5 and 50 + 3.
    EXPECT_EQ(moved->screen.x, 105);
    EXPECT_EQ(moved->screen.y, 53);
    EXPECT_EQ(pointer.x, 105);
    EXPECT_EQ(pointer.y, 53);

    // Captured, the pointer may be left of and above the window.
    const auto outside = translate(motion(-3, -1));
    ASSERT_TRUE(outside);
    // Negative positions round down as well: -3 becomes -2 and -1 becomes -1. Rounding towards
    // zero would give 99 and 50, shifting the pointer by a pixel left of and above the window.
    EXPECT_EQ(outside->screen.x, 98);
    EXPECT_EQ(outside->screen.y, 49);
}

TEST_F(Translation, Buttons) {
    struct Case {
        Uint32 type;
        Uint8 sdl_button;
        InputKind kind;
        int button;
    };
    // SDL numbers the buttons left, middle, right, while the layer uses 0 for left, 1 for right
    // and 2 for middle, so subtracting one would swap the last two.
    for (const Case c : {Case{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, InputKind::button_down, 0},
                         Case{SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, InputKind::button_up, 0},
                         Case{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, InputKind::button_down, 1},
                         Case{SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, InputKind::button_up, 2}}) {
        const auto event = translate(button(c.type, c.sdl_button, 4, 6));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, c.kind);
        EXPECT_EQ(event->button, c.button);
        EXPECT_EQ(event->screen.x, 102);
        EXPECT_EQ(event->screen.y, 53);
    }
    // The extra side buttons have no number in the layer, so their events are dropped.
    EXPECT_FALSE(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 4, 6)));
}

TEST_F(Translation, WheelNotchesAreWheelDeltas) {
    const auto away = translate(wheel(1, 1.0f, SDL_MOUSEWHEEL_NORMAL));
    ASSERT_TRUE(away);
    EXPECT_EQ(away->kind, InputKind::wheel);
    // One notch is 120, the Win32 WHEEL_DELTA; fractions scale with it, so -0.5 gives -60.
    EXPECT_EQ(away->wheel_delta, 120);
    EXPECT_EQ(away->screen.x, 110);
    EXPECT_EQ(away->screen.y, 55);

    // Natural scrolling reports the motion reversed.
    EXPECT_EQ(translate(wheel(1, 1.0f, SDL_MOUSEWHEEL_FLIPPED))->wheel_delta, -120);
    // Touchpads give fractions of a notch.
    EXPECT_EQ(translate(wheel(0, -0.5f, SDL_MOUSEWHEEL_NORMAL))->wheel_delta, -60);
    // Devices without precise values.
    EXPECT_EQ(translate(wheel(-2, 0.0f, SDL_MOUSEWHEEL_NORMAL))->wheel_delta, -240);
    // No movement in either field gives no event, not one with a delta of 0.
    EXPECT_FALSE(translate(wheel(0, 0.0f, SDL_MOUSEWHEEL_NORMAL)));
}

TEST_F(Translation, KeysAndTextComeWhereThePointerIs) {
    const auto down = translate(key(SDL_KEYDOWN, SDL_SCANCODE_A, 'a'));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputKind::key_down);
    EXPECT_EQ(down->virtual_key, static_cast<UINT>('A'));
    // This is the PC set 1 scan code, not SDL's own number for the key.
    EXPECT_EQ(down->scan_code, 0x1Eu);
    EXPECT_EQ(down->screen.x, 7);

    const auto up = translate(key(SDL_KEYUP, SDL_SCANCODE_LEFT, SDLK_LEFT));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputKind::key_up);
    // Arrow keys are extended keys: the code is 0x4B with 0x100 added to mark that.
    EXPECT_EQ(up->scan_code, 0x14Bu);

    // A key the translation doesn't map yields nothing, rather than an event with a zero key.
    EXPECT_FALSE(translate(key(SDL_KEYDOWN, SDL_SCANCODE_MUTE, SDLK_MUTE)));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character in two UTF-8 bytes, which must come through unchanged.
    std::strcpy(text.text.text, "\xC3\xA9");
    const auto typed = translate(text);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->kind, InputKind::text);
    EXPECT_EQ(typed->text, "\xC3\xA9");

    // A text field filled to the end has no terminator.
    std::memset(text.text.text, 'x', sizeof text.text.text);
    // Reading has to stop at the end of the array here, because there is no NUL to find.
    EXPECT_EQ(translate(text)->text, std::string(sizeof text.text.text, 'x'));
}

TEST_F(Translation, EventsOfOtherWindowsOrNoInputAreDropped) {
    // An empty placement stands for a window that isn't the layer's. The pointer must not follow
    // such motion, which the last check confirms.
    EXPECT_FALSE(translate_input(motion(1, 1), std::nullopt, Scale{1}, pointer));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(translate(quit));
    EXPECT_EQ(pointer.x, 7);
}

// The id sits in a different member of the SDL_Event union for each kind of event, so it has to be
// read according to the type. The event is cleared between cases to keep an earlier id from being
// picked up.
TEST(WindowIdOf, EachEventKindNamesItsWindow) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = 5;
    EXPECT_EQ(window_id_of(e), 5u);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = 6;
    EXPECT_EQ(window_id_of(e), 6u);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = 8;
    EXPECT_EQ(window_id_of(e), 8u);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    // SDL gives no window the id 0, so it can stand for "no window".
    EXPECT_EQ(window_id_of(e), 0u);
}

// SDL handles the mouse itself in draggable and resize areas. The close button and system menu
// must therefore map to normal, or the layer would miss their clicks; HTBORDER is normal too, as
// it marks a border that can't be resized.
TEST(HitTestMap, CaptionDragsEdgesResizeTheRestIsTheLayers) {
    struct Case {
        LRESULT hit;
        SDL_HitTestResult result;
    };
    for (const Case c :
         {Case{HTCAPTION, SDL_HITTEST_DRAGGABLE}, Case{HTLEFT, SDL_HITTEST_RESIZE_LEFT},
          Case{HTRIGHT, SDL_HITTEST_RESIZE_RIGHT}, Case{HTTOP, SDL_HITTEST_RESIZE_TOP},
          Case{HTBOTTOM, SDL_HITTEST_RESIZE_BOTTOM}, Case{HTTOPLEFT, SDL_HITTEST_RESIZE_TOPLEFT},
          Case{HTTOPRIGHT, SDL_HITTEST_RESIZE_TOPRIGHT},
          Case{HTBOTTOMLEFT, SDL_HITTEST_RESIZE_BOTTOMLEFT},
          Case{HTBOTTOMRIGHT, SDL_HITTEST_RESIZE_BOTTOMRIGHT}, Case{HTCLIENT, SDL_HITTEST_NORMAL},
          Case{HTCLOSE, SDL_HITTEST_NORMAL}, Case{HTSYSMENU, SDL_HITTEST_NORMAL},
          Case{HTBORDER, SDL_HITTEST_NORMAL}, Case{HTNOWHERE, SDL_HITTEST_NORMAL},
          Case{HTERROR, SDL_HITTEST_NORMAL}})
        EXPECT_EQ(hit_test_result(c.hit), c.result) << c.hit;
}

} // namespace
