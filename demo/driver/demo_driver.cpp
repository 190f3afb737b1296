#include "demo_driver.h"

#include <cstdio>

#include <platform/win32.h>

namespace demo_driver {

namespace {

// Boxes open over the middle of the main dialog; its captions and buttons span its width, and
// a person clicks where they still show.
POINT near_left_end(const Window& control) {
    const platform::testing::Rect r = control.rect();
    return POINT{r.left + 12, r.centre().y};
}

} // namespace

std::string thread_caption(DWORD thread_id) {
    char caption[32];
    std::snprintf(caption, sizeof caption, "Thread ID: %x", static_cast<unsigned>(thread_id));
    return caption;
}

bool DemoDriver::wait_for_main_dialog(std::chrono::milliseconds timeout) {
    const auto pending = [](const Window& window) { return GetUpdateRect(window.handle(), nullptr, FALSE) != FALSE; };
    // Shown is not yet painted: a window is mapped after its first frame, and its controls
    // paint in their own time.
    const auto painted = [&](const Window& top) {
        if (pending(top)) return false;
        for (const Window& w : screen_.find_all({.under = top, .visible_only = true}))
            if (pending(w)) return false;
        return true;
    };
    return screen_.wait_until(
        [&] {
            dialog_ = screen_.find({.class_name = "#32770", .text = "tandro_demo", .visible_only = true});
            return dialog_.visible() && open_pane() >= 0 && painted(dialog_);
        },
        timeout);
}

Window DemoDriver::page(int pane) const {
    if (pane < 0 || pane >= pane_count) return {};
    for (const Window& child : stack().children())
        if (child.class_name() == "#32770" && child.item(button1).text() == panes[pane].button1) return child;
    return {};
}

int DemoDriver::open_pane() const {
    for (int pane = 0; pane < pane_count; ++pane)
        if (page(pane).visible()) return pane;
    return -1;
}

bool DemoDriver::show_pane(int pane) {
    if (open_pane() == pane) return true;
    const Window title = caption(pane);
    if (!title.visible()) return false;
    screen_.mouse().click_at(near_left_end(title));
    return screen_.wait_until([&] { return open_pane() == pane; });
}

bool DemoDriver::click(int pane, int id) {
    if (!show_pane(pane)) return false;
    const Window target = button(pane, id);
    if (!target.visible()) return false;
    screen_.mouse().click_at(near_left_end(target));
    return true;
}

POINT DemoDriver::close_box() const {
    // The frame is the layer's: ask it where its close box is, along the caption's middle.
    const platform::testing::Rect frame = dialog_.rect();
    const int y = frame.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    for (int x = frame.right - 1; x > frame.right - 60; --x)
        if (SendMessageA(dialog_.handle(), WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) return POINT{x - 3, y};
    return POINT{-1, -1};
}

MessageBoxWindow DemoDriver::wait_for_box(const std::string& text, std::chrono::milliseconds timeout) const {
    MessageBoxWindow found;
    screen_.wait_until(
        [&] {
            for (const MessageBoxWindow& box : screen_.message_boxes())
                if (box.message() == text) {
                    found = box;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

bool DemoDriver::no_box_for(const std::string& text, std::chrono::milliseconds period) const {
    return !wait_for_box(text, period);
}

} // namespace demo_driver
