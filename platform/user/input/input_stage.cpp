/*
 * Receives the backend's events and queues them as raw input for the thread that should handle
 * them. Cursor position and asynchronous key state change at once, on arrival; the messages are
 * made later, when cook_raw_input runs on the receiving thread. That thread may find the input is
 * not for its windows and hand it back through pass_on_input for one more routing. Activation and
 * move events skip routing and go to their window's queue, while close requests and exposures are
 * dealt with directly. The tracked window for WM_MOUSELEAVE is shared by both stages under the
 * window lock.
 */
#include "user/input/input_stage.h"

#include <mutex>

#include <platform/win32/window.h>

#include "kernel/clock.h"
#include "user/geometry/coordinates.h"
#include "user/geometry/rects.h"
#include "user/input/cook.h"
#include "user/input/cursor.h"
#include "user/input/input_state.h"
#include "user/input/key_state.h"
#include "user/paint/nonclient.h"
#include "user/paint/window_dc.h"
#include "user/queue/message_queue.h"
#include "user/queue/thread_queues.h"
#include "user/window/tree.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// One window is tracked at a time for all threads; null means none.
struct LeaveTracking {
    HWND window = nullptr;
};

// Guarded by the window lock.
LeaveTracking& leave_tracking() {
    // Never deleted, so threads still running during process exit can go on using it.
    static auto* tracking = new LeaveTracking;
    return *tracking;
}

constexpr UINT button_keys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

// Taken from the asynchronous state, which deliver_input has already updated: a press includes its
// own button, a release no longer does. Left button with Ctrl gives 0x0001 | 0x0008 = 0x0009.
WPARAM mouse_key_flags() {
    constexpr auto view = KeyView::asynchronous;
    WPARAM flags = 0;
    if (key_down(VK_LBUTTON, view)) flags |= MK_LBUTTON;
    if (key_down(VK_RBUTTON, view)) flags |= MK_RBUTTON;
    if (key_down(VK_SHIFT, view)) flags |= MK_SHIFT;
    if (key_down(VK_CONTROL, view)) flags |= MK_CONTROL;
    if (key_down(VK_MBUTTON, view)) flags |= MK_MBUTTON;
    return flags;
}

// The topmost shown top-level window under a point. Window lock held.
std::shared_ptr<Window> top_level_at_locked(POINT screen) {
    // The first match wins, so the list has to run from front to back. Disabled windows count too
    // and so shield what lies behind them.
    for (const auto& top : desktop().children)
        if (top->visible() && contains(screen_rect_locked(*top), screen)) return top;
    return nullptr;
}

// Mouse input goes to the capture window's thread, else to the thread of the window under
// the cursor; keyboard input to the foreground window's thread.
std::shared_ptr<MessageQueue> route_locked(const RawInput& input) {
    const bool keyboard = input.kind == RawInput::Kind::key_down || input.kind == RawInput::Kind::key_up;
    const GlobalInput& global = global_input_locked();
    HWND target = nullptr;
    // The wheel is routed like a key, to the foreground window, even while another window has the
    // capture.
    if (keyboard || input.kind == RawInput::Kind::wheel) {
        target = global.foreground;
    } else if (global.capture) {
        target = global.capture;
    } else if (const auto top = top_level_at_locked(input.screen)) {
        target = top->handle;
    }
    const auto window = window_handles().get<Window>(target);
    // Null when there is no target or its handle no longer names a window.
    return window ? window->queue : nullptr;
}

void post_raw(const RawInput& input) {
    std::shared_ptr<MessageQueue> queue;
    DWORD keyboard_thread = 0;
    {
        WindowLock lock(window_mutex());
        queue = route_locked(input);
        const bool keyboard = input.kind == RawInput::Kind::key_down || input.kind == RawInput::Kind::key_up;
        // With no foreground window to route to, a key still goes to the foreground thread, where
        // cook_key records it in that thread's key state even if it has no message to post.
        if (!queue && keyboard) keyboard_thread = global_input_locked().foreground_thread;
    }
    // The queue registry's lock is taken outside the window lock, as everywhere else.
    if (keyboard_thread) queue = queue_of_thread(keyboard_thread);
    // Input without a queue is dropped.
    if (queue) queue->post_raw(input);
}

// Bypasses routing, because the event already names its window. The copy of the input is marked
// with the handle that cook_window_event looks up.
void post_to_window(HWND handle, RawInput input) {
    const auto window = window_of(handle);
    if (!window || !window->queue) return;
    input.window = handle;
    window->queue->post_raw(input);
}

// The window the program would call its main window: the root owner of the foreground
// window, else the first shown top-level window.
HWND main_window() {
    WindowLock lock(window_mutex());
    if (const auto fg = window_handles().get<Window>(global_input_locked().foreground)) {
        Window* root = fg.get();
        while (root->owner) root = root->owner;
        return root->handle;
    }
    for (const auto& top : desktop().children)
        if (top->visible()) return top->handle;
    return nullptr;
}

void present_all(HWND handle) {
    const auto window = window_of(handle);
    if (!window) return;
    RECT area;
    {
        WindowLock lock(window_mutex());
        // The whole window, frame included, in coordinates relative to its own top-left corner.
        area = at_origin(window->rect);
    }
    present(*window, area);
}

class Stage final : public backend::InputSink {
public:
    void deliver(const backend::InputEvent& event) override { deliver_input(event); }
};

LRESULT default_hit_test(HWND handle, POINT screen) {
    const auto window = window_of(handle);
    return window ? hit_test(*window, screen) : HTNOWHERE;
}

} // namespace

// The mark travels with the input, so two threads cannot send it back and forth: the second
// attempt returns false and the caller handles it or drops it. True means it was routed again,
// even if no queue was found for it.
bool pass_on_input(RawInput input) {
    if (input.passed_on) return false;
    input.passed_on = true;
    post_raw(input);
    return true;
}

// Replaces the window tracked before, which then gets no WM_MOUSELEAVE; null ends the tracking.
void track_leave(HWND window) {
    WindowLock lock(window_mutex());
    leave_tracking().window = window;
}

HWND tracked_window() {
    WindowLock lock(window_mutex());
    return leave_tracking().window;
}

// Ends the tracking and posts WM_MOUSELEAVE once the pointer is no longer over the tracked
// window's client area. `over` is the window hit-testing found, or null if that is not known.
void check_leave(POINT screen, HWND over) {
    HWND left = nullptr;
    {
        WindowLock lock(window_mutex());
        LeaveTracking& tracking = leave_tracking();
        const auto window = window_handles().get<Window>(tracking.window);
        // The tracked window is gone, so there is nobody to tell.
        if (!window) {
            tracking.window = nullptr;
            return;
        }
        const POINT origin = client_origin_locked(*window);
        const RECT client = offset(at_origin(window->client), origin.x, origin.y);
        const auto top = top_level_at_locked(screen);
        // Inside the client rectangle is not enough: another top-level window may cover that
        // point. A covering child is noticed only when `over` is given, which is why cook_mouse
        // checks again after its hit test.
        const bool over_own_top = top && top.get() == &top_level_locked(*window);
        const bool inside = contains(client, screen) && over_own_top && shown_locked(*window) &&
                            (!over || over == tracking.window);
        if (inside) return;
        left = tracking.window;
        // Cleared under the lock before posting, so one request yields a single WM_MOUSELEAVE even
        // if two threads check at once.
        tracking.window = nullptr;
    }
    PostMessageA(left, WM_MOUSELEAVE, 0, 0);
}

void deliver_input(const backend::InputEvent& event) {
    RawInput input;
    input.screen = event.screen;
    // Stamped on arrival, so the double-click test measures the time between presses and not how
    // long they waited in the queue.
    input.time = kernel::tick_count();
    input.button = event.button;
    switch (event.kind) {
    case backend::InputKind::mouse_move:
        set_cursor_position(event.screen);
        check_leave(event.screen, nullptr);
        input.kind = RawInput::Kind::mouse_move;
        break;
    case backend::InputKind::button_down:
    case backend::InputKind::button_up: {
        // Keeps the index within the three-entry button tables here and in cook.cpp.
        if (event.button < 0 || event.button > 2) return;
        const bool down = event.kind == backend::InputKind::button_down;
        set_key(static_cast<int>(button_keys[event.button]), down, KeyView::asynchronous);
        input.kind = down ? RawInput::Kind::button_down : RawInput::Kind::button_up;
        break;
    }
    case backend::InputKind::wheel:
        input.kind = RawInput::Kind::wheel;
        input.wheel_delta = event.wheel_delta;
        break;
    case backend::InputKind::key_down:
    case backend::InputKind::key_up: {
        const bool down = event.kind == backend::InputKind::key_down;
        // Must be read before set_key overwrites it. A press that finds the key already down is a
        // repeat, which cook_key reports in bit 30.
        input.previous_down = key_down(static_cast<int>(event.virtual_key), KeyView::asynchronous);
        set_key(static_cast<int>(event.virtual_key), down, KeyView::asynchronous);
        input.kind = down ? RawInput::Kind::key_down : RawInput::Kind::key_up;
        input.virtual_key = event.virtual_key;
        input.scan_code = event.scan_code;
        break;
    }
    // A far-off point makes check_leave see the pointer outside a window on the screen; the stored
    // cursor position stays at the last move.
    case backend::InputKind::mouse_left: check_leave(POINT{-32768, -32768}, nullptr); return;
    case backend::InputKind::activated:
        input.kind = RawInput::Kind::activate;
        post_to_window(event.window, input);
        return;
    case backend::InputKind::moved:
        input.kind = RawInput::Kind::move_window;
        input.frame = event.frame;
        post_to_window(event.window, input);
        return;
    case backend::InputKind::close_requested:
        // A request that names no window closes the main window.
        PostMessageA(event.window ? event.window : main_window(), WM_CLOSE, 0, 0);
        return;
    case backend::InputKind::exposed: present_all(event.window); return;
    case backend::InputKind::text:
    case backend::InputKind::deactivated:
        // Characters come from TranslateMessage of the key messages; losing the system's
        // activation leaves the layer's own as it is.
        return;
    }
    // Comes after the switch so that the flags include the change this event made.
    input.buttons = mouse_key_flags();
    post_raw(input);
}

void install_input_stage() {
    // Lives until the process ends, since the backend goes on delivering to it.
    static Stage* stage = new Stage;
    MessageQueue::set_raw_input_cook(&cook_raw_input);
    backend::Backend& screen = backend::backend();
    screen.set_input_sink(stage);
    screen.set_hit_test(&default_hit_test);
}

} // namespace platform::user
