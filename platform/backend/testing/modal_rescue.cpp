#include "backend/testing/modal_rescue.h"

#include <cstdio>
#include <vector>

#include <strings.h>

#include <platform/win32/button.h>
#include <platform/win32/window.h>

#include "backend/testing/message_box_parts.h"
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

// A box without a cancel answer (Yes / No) ignores Escape and WM_CLOSE: it gets its first
// button's click.
void answer_box(HWND window) {
    const Window box(window);
    if (!is_message_box(box)) return;
    for (const Window& child : box.children())
        if (strcasecmp(child.class_name().c_str(), "Button") == 0) {
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(child.id(), BN_CLICKED),
                         reinterpret_cast<LPARAM>(child.handle()));
            return;
        }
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
            if (round > 1) answer_box(window);
        }
        wait_until(finished, round_interval);
    }
}

} // namespace platform::testing::detail
