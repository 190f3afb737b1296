// The fixture: it runs on the headless screen only, and leaves nothing behind.
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "probe.h"

namespace {

using platform::testing::Screen;

TEST(Screen, RefusesAnyOtherBackend) {
    ASSERT_EQ(setenv("TANDRO_BACKEND", "sdl", 1), 0);
    EXPECT_THROW(Screen{}, std::runtime_error);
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
        PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
        PostQuitMessage(1);
    }
    EXPECT_FALSE(IsWindow(left_behind));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

} // namespace
