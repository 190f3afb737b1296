// The fixture: it runs on the headless screen only, and leaves nothing behind.
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "probe.h"
#include "user/input/key_state.h"

namespace {

using platform::testing::Screen;

// These tests check both ends of a Screen's life: the constructor refuses an unsuitable backend,
// and the destructor undoes what a test left in windows, queue, keys and mouse. They dirty the
// state in an inner block, let the Screen go, then look through plain Win32 calls. The helper
// reads the toggle in the low bit, not whether the key is down.
bool caps_lock_on() {
    return platform::user::key_state(VK_CAPITAL, platform::user::KeyView::asynchronous) & 1;
}

TEST(Screen, RefusesAnyOtherBackend) {
    ASSERT_EQ(setenv("TANDRO_BACKEND", "sdl", 1), 0);
    EXPECT_THROW(Screen{}, std::runtime_error);
    // The environment belongs to the process, so the headless value must be back before later
    // tests build a Screen.
    ASSERT_EQ(setenv("TANDRO_BACKEND", "headless", 1), 0);
    EXPECT_NO_THROW(Screen{});
}

TEST(Screen, LeavesNothingForTheNextTest) {
    HWND left_behind = nullptr;
    {
        Screen screen;
        left_behind = CreateWindowExA(0, Probe::class_name(), "left", Probe::framed, 10, 10, 100,
                                      100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(IsWindow(left_behind));
        // Neither this message nor the quit belongs to a window, so destroying windows alone would
        // leave both queued.
        PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
        PostQuitMessage(1);
    }
    EXPECT_FALSE(IsWindow(left_behind));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(Screen, ReleasesWhatTheTestHeldDown) {
    SIZE size{};
    {
        Screen screen;
        size = screen.size();
        screen.keyboard().press(VK_SHIFT);
        screen.keyboard().tap(VK_CAPITAL);
        screen.mouse().press_at({10, 10}, platform::testing::Button::right);
        ASSERT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
        ASSERT_TRUE(caps_lock_on());
    }
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    EXPECT_FALSE(GetAsyncKeyState(VK_RBUTTON) & 0x8000);
    EXPECT_FALSE(caps_lock_on());
    POINT cursor{};
    GetCursorPos(&cursor);
    // The cursor ends on the last pixel, one less than the size.
    EXPECT_EQ(cursor.x, size.cx - 1);
    EXPECT_EQ(cursor.y, size.cy - 1);
}

} // namespace
