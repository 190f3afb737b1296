/*
 * Checks the in-memory screen by opening solid-coloured windows and reading single pixels of the
 * composed picture, so a colour tells which window won there. The stacking rules are first tried
 * on ZOrder alone, by comparing whole top-to-bottom lists. The screen tests then go through the
 * Screen fixture, whose open creates, shows and paints a window in that order. The rest covers
 * clipping, calls that must change nothing, and the records the screen keeps of links, clipboard,
 * cursor and sounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include <platform/win32/gdi.h>

#include "backend/headless/headless_screen.h"
#include "backend/headless/z_order.h"
#include "descriptions.h"

namespace {

using namespace platform::backend;

using backend_tests::system_cursor;
using backend_tests::window_of;

// The offset keeps small test numbers away from null, which stands for "no owner".
WindowId id(int n) { return reinterpret_cast<WindowId>(static_cast<std::uintptr_t>(0x100 + n)); }

std::vector<WindowId> ids(std::initializer_list<int> numbers) {
    std::vector<WindowId> v;
    for (int n : numbers) v.push_back(id(n));
    return v;
}

// One order is built up step by step, so each expected list depends on all the calls before it.
TEST(ZOrder, RaisingOwnersTopmostAndRemoval) {
    ZOrder order;
    order.insert(id(1), nullptr, false);
    order.insert(id(2), nullptr, false);
    EXPECT_EQ(order.top_to_bottom(), ids({2, 1})) << "new windows go on top";

    order.insert(id(3), id(1), false);   // owned by 1
    order.insert(id(4), nullptr, true);  // topmost
    EXPECT_EQ(order.top_to_bottom(), ids({4, 3, 2, 1}));

    order.raise(id(1));
    EXPECT_EQ(order.top_to_bottom(), ids({4, 3, 1, 2})) << "an owner comes up with what it owns";

    order.insert(id(5), nullptr, false);
    EXPECT_EQ(order.top_to_bottom(), ids({4, 5, 3, 1, 2})) << "a normal window stays below topmost";

    // The flag passed is false; the window becomes topmost through its owner 4.
    order.insert(id(6), id(4), false);
    EXPECT_EQ(order.top_to_bottom(), ids({6, 4, 5, 3, 1, 2}))
        << "what a topmost window owns is topmost";

    // Window 3 passes 5, but its owner 1 stays where it was and 3 still stops below the topmost
    // pair.
    order.raise(id(3));
    EXPECT_EQ(order.top_to_bottom(), ids({6, 4, 3, 5, 1, 2})) << "an owned window alone";

    // Raising 2 afterwards puts it above 3, showing that 3 is now ordered like any unowned window.
    order.remove(id(1));
    order.raise(id(2));
    EXPECT_EQ(order.top_to_bottom(), ids({6, 4, 2, 3, 5})) << "its owned window stays, unowned";

    order.raise(id(99));
    // Id 2 is already present, so even the new topmost flag is ignored.
    order.insert(id(2), nullptr, true);
    EXPECT_EQ(order.top_to_bottom(), ids({6, 4, 2, 3, 5}))
        << "unknown and repeated ids change nothing";
}

// Raising 1 must lift the whole chain past 4: 2 belongs to 1 and 3 to 2, so both come along and
// keep their order.
TEST(ZOrder, OwnedChainsComeUpInOrder) {
    ZOrder order;
    order.insert(id(1), nullptr, false);
    order.insert(id(2), id(1), false);
    order.insert(id(3), id(2), false);
    order.insert(id(4), nullptr, false);
    order.raise(id(1));
    EXPECT_EQ(order.top_to_bottom(), ids({3, 2, 1, 4}));
}

// Written as 0xRRGGBB, the form in which the screen's pixels are compared.
constexpr std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;

// A small screen with windows of one colour each, so that each pixel says which window is on
// top there.
class Screen : public ::testing::Test {
protected:
    Screen() : screen(SIZE{200, 150}) {}

    // The window has to exist before it can be shown or painted, and it covers nothing until it
    // has been painted.
    void open(int n, RECT frame, std::uint32_t colour, WindowId owner = nullptr,
              bool topmost = false) {
        screen.create_window(window_of(id(n), frame, owner, WindowKind::normal, topmost));
        screen.show_window(id(n), true, true);
        paint(n, colour);
    }

    // The frame is sized from the window's current state, so it fills the window even after a
    // resize. A failed ASSERT here leaves only this helper; the calling test goes on.
    void paint(int n, std::uint32_t colour) {
        const auto state = screen.window(id(n));
        ASSERT_TRUE(state);
        const Image frame(state->frame.right - state->frame.left,
                          state->frame.bottom - state->frame.top, colour);
        screen.present(id(n), frame.view(), RECT{0, 0, frame.width, frame.height});
    }

    std::uint32_t at(int x, int y) const { return screen.screen().at(x, y); }

    // GetSysColor returns a COLORREF with red in the low byte, so the value is converted before it
    // is compared with pixels.
    const std::uint32_t desktop = platform::gdi::rgb_of(GetSysColor(COLOR_BACKGROUND));
    HeadlessScreen screen;
};

TEST_F(Screen, StartsAsTheDesktop) {
    EXPECT_EQ(screen.screen_size().cx, 200);
    EXPECT_EQ(screen.screen_size().cy, 150);
    EXPECT_EQ(desktop, 0x008080u);
    EXPECT_EQ(at(0, 0), desktop);
    EXPECT_EQ(at(199, 149), desktop);
}

TEST_F(Screen, LaterAndRaisedWindowsAreOnTop) {
    open(1, RECT{10, 10, 60, 60}, red);
    open(2, RECT{40, 40, 100, 100}, green);
    EXPECT_EQ(at(20, 20), red);
    EXPECT_EQ(at(50, 50), green);
    EXPECT_EQ(at(99, 99), green);
    EXPECT_EQ(at(100, 100), desktop) << "right and bottom are outside";

    // At (50, 50) both windows overlap, so that pixel shows which one is on top.
    screen.raise_window(id(1));
    EXPECT_EQ(at(50, 50), red);
    screen.show_window(id(2), true, true);
    EXPECT_EQ(at(50, 50), green) << "showing brings a window up";
}

TEST_F(Screen, TopmostAndOwnedWindowsStayAbove) {
    // Opened first, so only the topmost flag can keep it above window 2 at (30, 30).
    open(1, RECT{0, 0, 50, 50}, red, nullptr, true);
    open(2, RECT{20, 20, 80, 80}, green);
    open(3, RECT{60, 60, 120, 120}, blue, id(2));
    EXPECT_EQ(at(30, 30), red) << "topmost above a later window";
    EXPECT_EQ(at(70, 70), blue) << "owned above its owner";

    screen.raise_window(id(2));
    EXPECT_EQ(at(30, 30), red);
    EXPECT_EQ(at(70, 70), blue) << "raising the owner keeps what it owns above it";
}

TEST_F(Screen, HiddenAndUnpaintedWindowsShowWhatIsBelow) {
    open(1, RECT{10, 10, 60, 60}, red);
    screen.create_window(window_of(id(2), RECT{0, 0, 30, 30}));
    screen.show_window(id(2), true, true);
    EXPECT_EQ(at(20, 20), red) << "shown before its first frame: not there yet";
    paint(2, green);
    EXPECT_EQ(at(20, 20), green);

    screen.show_window(id(2), false, false);
    EXPECT_EQ(at(20, 20), red);
    EXPECT_EQ(at(5, 5), desktop);
    // The frame presented while hidden must be stored: nothing paints the window again before it
    // is shown and expected to be blue.
    paint(2, blue);
    EXPECT_EQ(at(20, 20), red) << "a hidden window's frames are kept, not shown";
    screen.show_window(id(2), true, false);
    EXPECT_EQ(at(20, 20), blue);
}

TEST_F(Screen, PresentingAPartChangesOnlyThatPart) {
    open(1, RECT{10, 10, 60, 60}, red);
    const Image frame(50, 50, green);
    // The rectangle is in window coordinates. With the window at 10 it covers screen pixels 15 to
    // 19, so 14 and 20 stay red.
    screen.present(id(1), frame.view(), RECT{5, 5, 10, 10});
    EXPECT_EQ(at(15, 15), green);
    EXPECT_EQ(at(19, 19), green);
    EXPECT_EQ(at(20, 20), red);
    EXPECT_EQ(at(14, 14), red);
    EXPECT_EQ(screen.window_pixels(id(1)).at(0, 0), red);
    EXPECT_EQ(screen.window_pixels(id(1)).at(5, 5), green);
}

TEST_F(Screen, MovingResizingAndDestroying) {
    open(1, RECT{10, 10, 60, 60}, red);
    open(2, RECT{100, 10, 150, 60}, green);
    // The size goes from 50 by 50 to 40 by 60. Screen (35, 35) is window pixel (5, 5), which had
    // paint; (65, 85) is (35, 55), below the old height, so it reads 0 and not the red or the
    // desktop beneath.
    screen.set_frame(id(2), RECT{30, 30, 70, 90});
    EXPECT_EQ(at(120, 20), desktop) << "where it was";
    EXPECT_EQ(at(35, 35), green) << "its pixels moved with it";
    EXPECT_EQ(at(65, 85), 0u) << "the part it grew by is unpainted until presented";
    EXPECT_EQ(screen.window_pixels(id(2)).width, 40);
    EXPECT_EQ(screen.window_pixels(id(2)).height, 60);

    screen.destroy_window(id(2));
    EXPECT_EQ(at(35, 35), red);
    EXPECT_EQ(at(65, 85), desktop);
    EXPECT_FALSE(screen.window(id(2)));
}

TEST_F(Screen, WindowsPartlyOffTheScreenAreClipped) {
    // Screen (0, 0) shows this window's pixel (20, 20); what lies left of or above it is cut off.
    open(1, RECT{-20, -20, 30, 30}, red);
    open(2, RECT{180, 130, 260, 200}, green);
    EXPECT_EQ(at(0, 0), red);
    EXPECT_EQ(at(29, 29), red);
    EXPECT_EQ(at(199, 149), green);
    EXPECT_EQ(screen.screen().pixels.size(), 200u * 150u);
}

TEST_F(Screen, UnknownWindowsAndBadPixelsChangeNothing) {
    open(1, RECT{10, 10, 60, 60}, red);
    const Image frame(10, 10, green);
    screen.present(id(9), frame.view(), RECT{0, 0, 10, 10});
    screen.present(id(1), PixelView{}, RECT{0, 0, 10, 10});
    // The rectangle is cut to the 10 by 10 frame, so only screen pixels 10 to 19 turn green and
    // (25, 25) keeps its red.
    screen.present(id(1), frame.view(), RECT{-100, -100, 1000, 1000});
    screen.set_frame(id(9), RECT{0, 0, 5, 5});
    screen.raise_window(id(9));
    screen.show_window(id(9), true, true);
    screen.destroy_window(id(9));
    // A default description adds no window, which the count of 1 below confirms.
    screen.create_window(WindowDescription());
    EXPECT_EQ(at(15, 15), green) << "a small frame covers what it has";
    EXPECT_EQ(at(25, 25), red);
    EXPECT_EQ(screen.windows().size(), 1u);
}

TEST_F(Screen, WindowListTopFirstWithState) {
    open(1, RECT{0, 0, 10, 10}, red);
    // Created but neither shown nor painted, it is still listed, and first, being topmost and
    // owned by window 1.
    screen.create_window(window_of(id(2), RECT{5, 5, 20, 20}, id(1), WindowKind::tooltip, true));
    screen.set_title(id(1), "renamed");
    const auto windows = screen.windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].id, id(2));
    EXPECT_EQ(windows[0].kind, WindowKind::tooltip);
    EXPECT_FALSE(windows[0].visible);
    EXPECT_FALSE(windows[0].presented);
    EXPECT_EQ(windows[1].title, "renamed");
    EXPECT_TRUE(windows[1].visible);
    EXPECT_TRUE(windows[1].presented);
}

TEST_F(Screen, ScreenshotIsAPng) {
    open(1, RECT{0, 0, 10, 10}, red);
    const auto png = screen.screen_png();
    ASSERT_TRUE(png);
    ASSERT_GT(png->size(), 8u);
    // These eight bytes are the signature that opens every PNG file.
    EXPECT_EQ(std::vector<std::uint8_t>(png->begin(), png->begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
}

TEST_F(Screen, RecordsSoundsLinksClipboardAndCursor) {
    // A RIFF tag with a zero length and no content is refused, and a refused sound leaves no entry
    // in sounds().
    const std::uint8_t not_a_sound[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
    EXPECT_FALSE(screen.play_sound(not_a_sound, true));
    // The accepted link is recorded as given, space included; the two refused ones leave no
    // record.
    EXPECT_TRUE(screen.open_link("https://example.org/a b"));
    EXPECT_FALSE(screen.open_link("--help"));
    EXPECT_FALSE(screen.open_link(""));
    EXPECT_TRUE(screen.set_clipboard_text("copied"));
    screen.set_cursor(system_cursor(32649));
    screen.stop_sound();
    EXPECT_TRUE(screen.sounds().empty());
    EXPECT_EQ(screen.links(), std::vector<std::string>{"https://example.org/a b"});
    EXPECT_EQ(screen.clipboard_text(), "copied");
    EXPECT_EQ(screen.cursor(), 32649u);
    EXPECT_EQ(screen.sounds_stopped(), 1);
    // Clearing empties the links and also puts the cursor back to 0.
    screen.clear_records();
    EXPECT_TRUE(screen.links().empty());
    EXPECT_EQ(screen.cursor(), 0u);
}

} // namespace
