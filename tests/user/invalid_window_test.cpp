// Calls on windows that are gone or were never there fail cleanly with
// ERROR_INVALID_WINDOW_HANDLE and change nothing.
#include <functional>

#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

// One function under test, with a wrapper that hides its arguments and its own way of reporting
// failure.
struct Call {
    const char* name;
    std::function<bool(HWND)> fails; // true when the call reported failure
};

// Several of these results also occur on valid windows: ShowWindow returns zero for a window that
// was hidden, GetWindow returns null when there is no child. They prove little by themselves,
// which is why the test also checks the last error.
const Call calls[] = {
    {"SendMessageA", [](HWND w) { return SendMessageA(w, WM_USER, 0, 0) == 0; }},
    {"PostMessageA", [](HWND w) { return !PostMessageA(w, WM_USER, 0, 0); }},
    {"DestroyWindow", [](HWND w) { return !DestroyWindow(w); }},
    {"ShowWindow", [](HWND w) { return !ShowWindow(w, SW_SHOW); }},
    {"SetWindowPos", [](HWND w) { return !SetWindowPos(w, nullptr, 0, 0, 5, 5, SWP_NOZORDER); }},
    {"GetWindowLongA", [](HWND w) { return GetWindowLongA(w, GWL_STYLE) == 0; }},
    {"SetWindowLongPtrA", [](HWND w) { return SetWindowLongPtrA(w, GWLP_USERDATA, 1) == 0; }},
    {"GetWindowRect", [](HWND w) { RECT r; return !GetWindowRect(w, &r); }},
    {"GetClientRect", [](HWND w) { RECT r; return !GetClientRect(w, &r); }},
    {"ClientToScreen", [](HWND w) { POINT p{}; return !ClientToScreen(w, &p); }},
    {"GetParent", [](HWND w) { return GetParent(w) == nullptr; }},
    {"GetWindow", [](HWND w) { return GetWindow(w, GW_CHILD) == nullptr; }},
    {"GetWindowTextA", [](HWND w) { char b[8] = "x"; return GetWindowTextA(w, b, 8) == 0; }},
    {"SetWindowTextA", [](HWND w) { return !SetWindowTextA(w, "y"); }},
    {"GetClassNameA", [](HWND w) { char b[8]; return GetClassNameA(w, b, 8) == 0; }},
    {"GetWindowThreadProcessId", [](HWND w) { return GetWindowThreadProcessId(w, nullptr) == 0; }},
    {"SetTimer", [](HWND w) { return SetTimer(w, 1, 10, nullptr) == 0; }},
    {"KillTimer", [](HWND w) { return !KillTimer(w, 1); }},
    {"GetWindowPlacement", [](HWND w) {
         WINDOWPLACEMENT p{};
         // A valid length, so that the call is refused for the handle and not for the structure.
         p.length = sizeof p;
         return !GetWindowPlacement(w, &p);
     }},
};

class InvalidWindow : public ::testing::TestWithParam<Call> {};

TEST_P(InvalidWindow, DestroyedAndMadeUpHandlesFail) {
    const Call call = GetParam();
    on_fresh_thread([&] {
        const HWND destroyed = create_logged(WS_POPUP);
        DestroyWindow(destroyed);
        // A value that did not come from creating a window, as opposed to one that was valid once.
        const HWND made_up = reinterpret_cast<HWND>(0x0000123400000453);
        for (HWND w : {destroyed, made_up}) {
            // Reset for each handle, or the error left by the previous call would satisfy the
            // check below.
            SetLastError(0);
            EXPECT_TRUE(call.fails(w)) << call.name;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << call.name;
            // Asked last, so that it cannot disturb the error code being checked.
            EXPECT_FALSE(IsWindow(w));
        }
    });
}

// Names each instance after its function instead of its index. GoogleTest requires these names to
// be unique and made of letters, digits or underscores.
std::string call_name(const ::testing::TestParamInfo<Call>& call) { return call.param.name; }

INSTANTIATE_TEST_SUITE_P(Calls, InvalidWindow, ::testing::ValuesIn(calls), &call_name);

// The parameterized suite is registered with the prefix Calls, so this plain test forms a separate
// suite.
TEST(InvalidWindow, ADeletedHandleIsNotReusedAsANewWindow) {
    on_fresh_thread([] {
        const HWND old = create_logged(WS_POPUP);
        DestroyWindow(old);
        const HWND fresh = create_logged(WS_POPUP);
        // Created straight after the destruction, when reuse would be most likely; a stale handle
        // must not come to mean the new window.
        EXPECT_NE(old, fresh);
        EXPECT_FALSE(IsWindow(old));
        EXPECT_TRUE(IsWindow(fresh));
        DestroyWindow(fresh);
    });
}

} // namespace
