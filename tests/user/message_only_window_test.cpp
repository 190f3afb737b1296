// Message-only windows (parent HWND_MESSAGE): they get posted and sent messages like any window,
// but nothing that looks at the screen's windows finds them, and they end with their thread.
#include <gtest/gtest.h>
#include <platform/win32.h>

#include "support/window_class.h"
#include "user/fresh_thread.h"

namespace {

// Checks that a window under HWND_MESSAGE takes sent and posted messages while window searches
// pass it by, and that it is gone once its thread has ended. Both tests create it inside
// on_fresh_thread. Its procedure counts WM_APP in `received`, which the first test sets to zero
// before it creates the window.
int received = 0;

LRESULT CALLBACK counting_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_APP) return ++received;
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND message_only_window() {
    return CreateWindowExA(0, test_support::window_class("MessageOnly", counting_procedure), "Hidden helper", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           nullptr, nullptr);
}

// `found` points to a slot that the caller fills with the window it looks for, and meeting that
// window sets the slot to null. A slot that still holds the window after the enumeration therefore
// means it was not listed. Returning TRUE keeps the enumeration going to the end.
BOOL CALLBACK note_window(HWND window, LPARAM found) {
    if (window == *reinterpret_cast<HWND*>(found)) *reinterpret_cast<HWND*>(found) = nullptr;
    return TRUE;
}

TEST(MessageOnlyWindow, TakesMessagesButIsNotOnTheScreen) {
    on_fresh_thread([] {
        received = 0;
        const HWND window = message_only_window();
        ASSERT_TRUE(window);
        EXPECT_EQ(SendMessageA(window, WM_APP, 0, 0), 1);
        ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        // The send counted 1 and returned it, and dispatching the posted message counted 2.
        EXPECT_EQ(received, 2);

        EXPECT_EQ(FindWindowA("MessageOnly", nullptr), nullptr);
        HWND enumerated = window, thread_enumerated = window;
        EnumWindows(note_window, reinterpret_cast<LPARAM>(&enumerated));
        EnumThreadWindows(GetCurrentThreadId(), note_window, reinterpret_cast<LPARAM>(&thread_enumerated));
        EXPECT_EQ(enumerated, window) << "EnumWindows must not list it";
        EXPECT_EQ(thread_enumerated, window) << "EnumThreadWindows must not list it";
        EXPECT_EQ(GetParent(window), nullptr);
        EXPECT_EQ(GetAncestor(window, GA_ROOT), window);
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_TRUE(DestroyWindow(window));
        EXPECT_FALSE(IsWindow(window));
    });
}

TEST(MessageOnlyWindow, GoesWithItsThread) {
    HWND window = nullptr;
    on_fresh_thread([&] { window = message_only_window(); });
    // The handle value is kept past the thread's end, because the checks below need one that was
    // valid before.
    ASSERT_TRUE(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(PostMessageA(window, WM_APP, 0, 0));
}

} // namespace
