#include "backend/testing/pump.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <platform/afx/CWnd.h>
#include <platform/win32/dialog.h>
#include <platform/win32/window.h>

#include "kernel/clock.h"

namespace platform::testing::detail {

namespace {

// A window that never validates its update region gets WM_PAINT for ever; the pump gives up
// on it after this many messages rather than spin.
constexpr int max_messages_per_pump = 10000;

// How long each wait for new messages lasts before the condition is looked at again.
constexpr std::chrono::milliseconds poll_interval{2};

bool is_dialog(HWND window) {
    char name[16] = {};
    return GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, "#32770") == 0;
}

// What a program's message loop does before translating: the class library's
// PreTranslateMessage, then the dialog manager for a modeless dialog.
bool pre_translate(MSG& msg) {
    if (!msg.hwnd) return false;
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) return true;
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    return root && is_dialog(root) && IsDialogMessageA(root, &msg);
}

DWORD platform_ms(std::chrono::milliseconds real) {
    const double scaled = std::ceil(static_cast<double>(real.count()) * kernel::time_scale());
    return static_cast<DWORD>(std::clamp(scaled, 1.0, 60000.0));
}

} // namespace

void pump() {
    MSG msg;
    for (int i = 0; i < max_messages_per_pump && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (pre_translate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    // A day is for ever to a test, and keeps the deadline from overflowing.
    const auto deadline =
        std::chrono::steady_clock::now() + std::min<std::chrono::milliseconds>(timeout, std::chrono::hours(24));
    const DWORD slice = platform_ms(poll_interval);
    for (;;) {
        pump();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, slice, QS_ALLINPUT);
    }
}

} // namespace platform::testing::detail
