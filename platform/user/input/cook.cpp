/*
 * Turns one piece of raw input into posted messages, on the thread whose queue held it. A switch
 * at the end picks the path by kind: mouse input is aimed by capture or hit-testing, keys and the
 * wheel go to the focus or active window, and activation and move events are applied directly.
 * Mouse and key paths also bring the thread's own key state up to date, even when no message
 * results. The window lock is held just to read state and is released before a window procedure is
 * called, since the procedure may change the windows.
 */
#include "user/input/cook.h"

#include <cstdlib>

#include <platform/win32/gdi.h>
#include <platform/win32/kernel.h>
#include <platform/win32/window.h>

#include "user/geometry/coordinates.h"
#include "user/geometry/rects.h"
#include "user/input/focus.h"
#include "user/input/input_stage.h"
#include "user/input/input_state.h"
#include "user/input/key_state.h"
#include "user/queue/thread_queues.h"
#include "user/window/send.h"
#include "user/window/tree.h"
#include "user/window/window_pos.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// The limit is inclusive: a second press exactly 500 ms after the first still counts.
constexpr DWORD double_click_ms = 500;

// The last press that could begin a double click. The null window matches no press, so a reset
// value makes the next press a single one.
struct LastClick {
    HWND window = nullptr;
    int button = -1;
    DWORD time = 0;
    POINT screen{};
};

// Per thread: each thread sees its own clicks.
[[gnu::tls_model("initial-exec")]] thread_local LastClick last_click;

// The client-area message numbers of a button; the non-client ones are these minus 0x160.
constexpr UINT button_down_message[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
// This is 0x201 - 0xA1 = 0x160. One offset serves press, release, double click and move, because
// both message families are numbered in the same order: WM_MOUSEMOVE 0x200 becomes WM_NCMOUSEMOVE
// 0xA0.
constexpr UINT non_client_offset = WM_LBUTTONDOWN - WM_NCLBUTTONDOWN;

// The deepest shown window of this thread under the point, children before parents, passing
// over windows that answer HTTRANSPARENT.
std::shared_ptr<Window> window_under(const std::vector<std::shared_ptr<Window>>& list, POINT screen) {
    for (const auto& candidate : list) {
        // Copied under the lock and searched after it is released; the shared pointers keep the
        // children alive while window procedures run.
        std::vector<std::shared_ptr<Window>> children;
        {
            WindowLock lock(window_mutex());
            if (!candidate->visible() || candidate->gone) continue;
            // A disabled child is passed over, so the point falls to a sibling behind it or to the
            // parent. A disabled top-level window is still found, and cook_mouse then drops the
            // input instead of letting it reach the window below.
            if (candidate->is_child() && (candidate->style & WS_DISABLED)) continue;
            if (!contains(screen_rect_locked(*candidate), screen)) continue;
            const POINT origin = client_origin_locked(*candidate);
            // Children are searched only when the point is in the client area, so a part of a
            // child that sticks out of it cannot be hit.
            if (contains(offset(at_origin(candidate->client), origin.x, origin.y), screen))
                children = candidate->children;
        }
        if (auto found = window_under(children, screen)) return found;
        // Another thread's window is returned without being asked; cook_mouse sees that it is not
        // ours and passes the input on.
        if (candidate->thread_id != GetCurrentThreadId()) return candidate;
        if (call_procedure(*candidate, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTTRANSPARENT)
            return candidate;
    }
    return nullptr;
}

// The same window and button, soon enough and near enough to the last press. Non-client presses
// qualify whatever the class style; client ones need CS_DBLCLKS. The unsigned time difference
// survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. Half the metric is allowed
// to each side, so a width of 4 accepts a shift of 2.
bool is_double_click(const Window& window, const RawInput& input, LRESULT hit) {
    const bool client = hit == HTCLIENT;
    const bool wants = !client || (window.window_class->style & CS_DBLCLKS);
    const LastClick& last = last_click;
    return wants && last.window == window.handle && last.button == input.button &&
           input.time - last.time <= double_click_ms &&
           std::abs(input.screen.x - last.screen.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(input.screen.y - last.screen.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// The message carries the time and position of the input itself, not those of the moment it is
// cooked.
void post_cooked(HWND window, UINT message, WPARAM wparam, LPARAM lparam, const RawInput& input) {
    current_queue().post_input(MSG{window, message, wparam, lparam, input.time, input.screen});
}

// A click on an inactive top-level window activates it, unless its answer to WM_MOUSEACTIVATE
// says otherwise; false when the click is to be eaten.
bool mouse_activate(Window& target, LRESULT hit, UINT message) {
    Window* top;
    {
        WindowLock lock(window_mutex());
        top = &top_level_locked(target);
        if (thread_input_locked().active == top->handle) return true;
    }
    const LRESULT answer = call_procedure(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                                          MAKELPARAM(hit, message));
    // Activation and eating are decided separately: MA_NOACTIVATE delivers the click without
    // activating, MA_ACTIVATEANDEAT activates and drops it.
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) activate(top, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

constexpr int button_keys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

HWND capture_now() {
    WindowLock lock(window_mutex());
    return global_input_locked().capture;
}

void cook_mouse(const RawInput& input) {
    std::shared_ptr<Window> target;
    // Stays HTCLIENT under capture, so the capture window gets client messages even for points
    // outside its client area.
    LRESULT hit = HTCLIENT;
    // The capture as it is now that the input before this has been handled, not as it was when
    // this arrived: a press queued behind a click goes where the pointer is once that click's
    // release has given the capture back.
    const HWND capture = capture_now();
    const bool captured = capture != nullptr;
    if (captured) {
        target = window_of(capture);
    } else {
        std::vector<std::shared_ptr<Window>> tops;
        {
            WindowLock lock(window_mutex());
            for (const auto& top : desktop().children)
                if (top->thread_id == GetCurrentThreadId()) tops.push_back(top);
        }
        target = window_under(tops, input.screen);
        // The search only learned that the window is not transparent, so it is asked again here
        // for the hit code itself.
        if (target && target->thread_id == GetCurrentThreadId())
            hit = call_procedure(*target, WM_NCHITTEST, 0, MAKELPARAM(input.screen.x, input.screen.y));
    }
    const bool ours = target && target->thread_id == GetCurrentThreadId();
    // Input for another thread is routed again, once. If it was already passed on, the code goes
    // on to record the button and then stops at the next check.
    if (!ours && pass_on_input(input)) return;
    if (input.kind != RawInput::Kind::mouse_move)
        set_key(button_keys[input.button], input.kind == RawInput::Kind::button_down, KeyView::this_thread);
    if (!ours) return;
    {
        WindowLock lock(window_mutex());
        // A disabled window gets no mouse input.
        for (const Window* w = target.get(); w && w != &desktop(); w = w->parent)
            if (w->style & WS_DISABLED) return;
    }
    // For each button the release is the press plus 1 and the double click the press plus 2:
    // 0x201, 0x202, 0x203 for the left one.
    UINT message = WM_MOUSEMOVE;
    if (input.kind == RawInput::Kind::button_down) message = button_down_message[input.button];
    if (input.kind == RawInput::Kind::button_up) message = button_down_message[input.button] + 1;
    if (input.kind == RawInput::Kind::button_down && !captured &&
        !mouse_activate(*target, hit, message))
        return;
    if (!captured)
        call_procedure(*target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target->handle),
                       MAKELPARAM(hit, message));
    // Only a client hit names the window under the pointer; otherwise null leaves the decision to
    // geometry alone.
    check_leave(input.screen, hit == HTCLIENT ? target->handle : nullptr);
    if (input.kind == RawInput::Kind::button_down) {
        if (is_double_click(*target, input, hit)) {
            message += 2;
            // Forgetting the click makes a third quick press a single one rather than a second
            // double click.
            last_click = LastClick{};
        } else {
            last_click = LastClick{target->handle, input.button, input.time, input.screen};
        }
    }
    // The procedures called above may have destroyed the window; the shared pointer keeps the
    // object but not the handle.
    if (!IsWindow(target->handle)) return;
    if (hit == HTCLIENT) {
        POINT client = input.screen;
        // Under capture the client position may be negative. The WORD casts keep its low 16 bits,
        // so -5 travels as 0xFFFB and reads back as a signed short.
        ScreenToClient(target->handle, &client);
        post_cooked(target->handle, message, input.buttons,
                    MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)), input);
    } else {
        post_cooked(target->handle, message - non_client_offset, static_cast<WPARAM>(hit),
                    MAKELPARAM(static_cast<WORD>(input.screen.x), static_cast<WORD>(input.screen.y)), input);
    }
}

// The wheel follows the focus, not the pointer, and its position stays in screen coordinates. The
// signed delta fills the high half of wParam: -120 becomes 0xFF88.
void cook_wheel(const RawInput& input) {
    HWND target;
    {
        WindowLock lock(window_mutex());
        const ThreadInput& state = thread_input_locked();
        target = state.focus ? state.focus : state.active;
    }
    if (!target) return;
    post_cooked(target, WM_MOUSEWHEEL, MAKEWPARAM(input.buttons, static_cast<SHORT>(input.wheel_delta)),
                MAKELPARAM(static_cast<WORD>(input.screen.x), static_cast<WORD>(input.screen.y)), input);
}

// Keys go to the focus window; with no focus, to the active window as system keys.
void cook_key(const RawInput& input) {
    HWND target;
    bool system;
    {
        WindowLock lock(window_mutex());
        const ThreadInput& state = thread_input_locked();
        target = state.focus ? state.focus : state.active;
        system = !state.focus;
    }
    // The thread took the key even when no window of it is there to get a message.
    const bool down = input.kind == RawInput::Kind::key_down;
    set_key(static_cast<int>(input.virtual_key), down, KeyView::this_thread);
    if (!target) return;
    // Read after set_key, so a press of Alt counts itself as held and its release does not; the
    // VK_MENU test below keeps that release a system key all the same. Ctrl with Alt makes an
    // ordinary key when there is a focus window.
    const bool alt = key_down(VK_MENU, KeyView::this_thread);
    system = system || (alt && !key_down(VK_CONTROL, KeyView::this_thread)) || input.virtual_key == VK_F10 ||
             input.virtual_key == VK_MENU;
    // The repeat count is 1 and the scan code's low byte sits in bits 16 to 23. Scan code 0x11D
    // gives 0x001D0001, bit 24 for the extended key makes it 0x011D0001, and a release without Alt
    // adds bits 30 and 31: 0xC11D0001.
    LPARAM lparam = 1 | static_cast<LPARAM>((input.scan_code & 0xFF) << 16);
    if (input.scan_code & 0x100) lparam |= LPARAM{1} << 24;
    if (alt) lparam |= LPARAM{1} << 29;
    if (input.previous_down || !down) lparam |= LPARAM{1} << 30;
    if (!down) lparam |= LPARAM{1} << 31;
    const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    post_cooked(target, message, input.virtual_key, static_cast<LPARAM>(static_cast<DWORD>(lparam)), input);
}

void cook_window_event(const RawInput& input) {
    const auto window = window_of(input.window);
    // The window may have been destroyed while the event was queued.
    if (!window || window->thread_id != GetCurrentThreadId()) return;
    if (input.kind == RawInput::Kind::activate) {
        Window* top;
        {
            WindowLock lock(window_mutex());
            top = &top_level_locked(*window);
        }
        activate(top, WA_ACTIVE);
        return;
    }
    set_window_pos(*window, nullptr, input.frame.left, input.frame.top, width(input.frame),
                   height(input.frame), SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// install_input_stage registers this function with the message queue, which is how queued raw
// input gets here.
void cook_raw_input(const RawInput& input) {
    switch (input.kind) {
    case RawInput::Kind::mouse_move:
    case RawInput::Kind::button_down:
    case RawInput::Kind::button_up: cook_mouse(input); break;
    case RawInput::Kind::wheel: cook_wheel(input); break;
    case RawInput::Kind::key_down:
    case RawInput::Kind::key_up: cook_key(input); break;
    case RawInput::Kind::activate:
    case RawInput::Kind::move_window: cook_window_event(input); break;
    }
}

} // namespace platform::user
