#include "backend/testing/modal_rescue.h"

#include <cstdio>
#include <vector>

#include <platform/win32/window.h>

#include "backend/testing/pump.h"
#include "backend/testing/send_input.h"

namespace platform::testing::detail {

namespace {

constexpr std::chrono::milliseconds round_interval{200};

BOOL CALLBACK collect_enabled(HWND window, LPARAM windows) {
    if (IsWindowEnabled(window) && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

} // namespace

void end_modal_loops(DWORD thread_id, const std::atomic<bool>& done) {
    const auto finished = [&] { return done.load(std::memory_order_acquire); };
    if (finished()) return;
    std::fprintf(stderr, "platform::testing: the modal call on thread %u has not returned; "
                         "closing its windows\n", static_cast<unsigned>(thread_id));
    // What a person tries first: it ends menus, message boxes and dialogs alike.
    send_input({key_input(VK_ESCAPE, false), key_input(VK_ESCAPE, true)});
    for (int round = 0; !finished(); ++round) {
        std::vector<HWND> windows;
        EnumThreadWindows(thread_id, collect_enabled, reinterpret_cast<LPARAM>(&windows));
        for (HWND window : windows) {
            PostMessageA(window, WM_CANCELMODE, 0, 0);
            // A menu or a captured drag ends with the first; only then close the windows.
            if (round > 0) PostMessageA(window, WM_CLOSE, 0, 0);
        }
        wait_until(finished, round_interval);
    }
}

} // namespace platform::testing::detail
