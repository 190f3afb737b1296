/*
 * Finds message boxes on the screen, reads their text and button captions, and answers them with
 * the mouse. Other dialogs share the #32770 class, so a box is recognised by its style and its
 * children's classes and ids as well. Screen::message_boxes applies that test to the visible
 * top-level dialogs, and wait_for_message_box repeats the search until a caption matches or time
 * runs out.
 */
#include <platform/testing/message_box.h>

#include <strings.h>

#include <algorithm>

#include <platform/win32/controls.h>
#include <platform/win32/dialog.h>

#include <platform/testing/input.h>
#include <platform/testing/screen.h>

#include "backend/testing/message_box_parts.h"
#include "backend/testing/pump.h"

namespace platform::testing {

namespace {

// The ids a message box gives its parts, as on the platform.
constexpr int text_id = 0xFFFF;
constexpr int icon_id = 20;

bool is_class(const Window& w, const char* name) {
    return strcasecmp(w.class_name().c_str(), name) == 0;
}

// The range runs from IDOK, 1, to IDCONTINUE, 11. A button with an id of the program's own, say
// 100, is no answer button, and its dialog then fails is_message_box.
bool is_answer_button(const Window& w) {
    return is_class(w, "Button") && w.id() >= IDOK && w.id() <= IDCONTINUE;
}

} // namespace

// Its text, an optional icon and its answer buttons, nothing else: an About box, with more
// than one line of text, is no message box.
bool detail::is_message_box(const Window& w) {
    if (!is_class(w, "#32770") || (w.style() & WS_CHILD)) return false;
    int texts = 0, buttons = 0;
    for (const Window& child : w.children()) {
        // Just the low 16 bits are compared, so a text created with the id -1 matches 0xFFFF too.
        if (is_class(child, "Static") && (child.id() & 0xFFFF) == text_id)
            ++texts;
        else if (is_answer_button(child))
            ++buttons;
        else if (!is_class(child, "Static") || child.id() != icon_id)
            return false;
    }
    return texts == 1 && buttons > 0;
}

std::string MessageBoxWindow::message() const {
    for (const Window& child : children())
        if (is_class(child, "Static") && (child.id() & 0xFFFF) == text_id) return child.text();
    return {};
}

std::vector<std::string> MessageBoxWindow::buttons() const {
    std::vector<Window> found = children();
    std::erase_if(found, [](const Window& w) { return !is_answer_button(w); });
    // Captions are returned in the order seen on screen, left to right, whatever order the
    // children are listed in.
    std::stable_sort(found.begin(), found.end(),
                     [](const Window& a, const Window& b) { return a.rect().left < b.rect().left; });
    std::vector<std::string> captions;
    for (const Window& button : found) captions.push_back(button.text());
    return captions;
}

bool MessageBoxWindow::press(int id) const {
    const Window target = button(id);
    // An id that belongs to another child, such as the icon, is refused before the mouse moves.
    if (!target || !is_answer_button(target)) return false;
    Mouse{}.click_at(target.centre());
    // True means that the box has gone, not merely that the click was sent. A box that outlives
    // the timeout gives false.
    return detail::wait_until([this] { return !exists(); }, default_timeout);
}

std::vector<MessageBoxWindow> Screen::message_boxes() const {
    std::vector<MessageBoxWindow> boxes;
    for (const Window& w : find_all({.class_name = "#32770", .descend = false, .visible_only = true}))
        if (detail::is_message_box(w)) boxes.emplace_back(w);
    return boxes;
}

MessageBoxWindow Screen::wait_for_message_box(const std::optional<std::string>& caption,
                                              std::chrono::milliseconds timeout) const {
    // Stays a default-constructed window if the wait times out, and is returned as such.
    MessageBoxWindow found;
    wait_until(
        [&] {
            for (const MessageBoxWindow& box : message_boxes())
                if (!caption || box.caption() == *caption) {
                    found = box;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

} // namespace platform::testing
