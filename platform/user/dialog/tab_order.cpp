/*
 * Flattens the windows below a dialog into one list and walks it circularly to find the next or
 * previous control. Both searches build the list afresh on each call, locate the start control in
 * it and hand it to step with their own test: tab stops over the whole list, or focusable controls
 * within the slice that forms one group. The exported calls check the window pair first and then
 * forward to these searches.
 */
#include "user/dialog/tab_order.h"

#include <algorithm>
#include <optional>
#include <span>

#include <platform/win32/dialog.h>

#include "kernel/fail.h"

namespace platform::user::dialog {

namespace {

DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

void collect(HWND parent, std::vector<HWND>& out) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto ex_style = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
        // A container is replaced by its children only while it is visible and enabled. Otherwise
        // it is listed itself, and as it then fails can_take_focus, the searches pass over it and
        // everything inside it.
        if ((ex_style & WS_EX_CONTROLPARENT) && can_take_focus(child)) {
            collect(child, out);
        } else {
            out.push_back(child);
        }
    }
}

// Walks `ring` circularly from position `from` (without one: from just before the start, or
// after the end going back) and returns the first control `accept` takes; gives up on coming
// back round to `from`.
template <class Accept>
HWND step(std::span<const HWND> ring, std::optional<std::size_t> from, bool previous, HWND fallback,
          Accept accept) {
    const std::size_t n = ring.size();
    for (std::size_t k = 1; k <= n; ++k) {
        // Adding n before subtracting k keeps the unsigned index from going below zero: with n =
        // 5, going back from 1 with k = 3, (1 + 5 - 3) % 5 gives 3.
        const std::size_t i = !from     ? (previous ? n - k : k - 1)
                              : previous ? (*from + n - k) % n
                                         : (*from + k) % n;
        if (from && i == *from) break;
        if (accept(ring[i])) return ring[i];
    }
    return fallback;
}

std::optional<std::size_t> index_of(const std::vector<HWND>& order, HWND control) {
    const auto it = std::find(order.begin(), order.end(), control);
    if (!control || it == order.end()) return std::nullopt;
    return static_cast<std::size_t>(it - order.begin());
}

} // namespace

std::vector<HWND> navigation_order(HWND dialog) {
    std::vector<HWND> order;
    collect(dialog, order);
    return order;
}

bool can_take_focus(HWND control) {
    const DWORD style = style_of(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

HWND next_tab_item(HWND dialog, HWND from, bool previous) {
    const std::vector<HWND> order = navigation_order(dialog);
    // A control missing from the list, such as one inside a hidden container, has no index and is
    // searched for like null, but is still what comes back when nothing qualifies.
    return step(order, index_of(order, from), previous, from, [](HWND control) {
        return (style_of(control) & WS_TABSTOP) && can_take_focus(control);
    });
}

HWND next_group_item(HWND dialog, HWND from, bool previous) {
    const std::vector<HWND> order = navigation_order(dialog);
    const std::optional<std::size_t> found = index_of(order, from);
    if (!found) return from;
    const std::size_t at = *found;
    // Scans back to the nearest WS_GROUP control, `from` itself included, or to the start of the
    // list if there is none.
    std::size_t first = at;
    while (first > 0 && !(style_of(order[first]) & WS_GROUP)) --first;
    // Starting one past `from` keeps its own WS_GROUP bit from ending the group at once. With
    // groups starting at 0 and 3 among 6 controls, from 4 gives first 3 and end 6.
    std::size_t end = at + 1;
    while (end < order.size() && !(style_of(order[end]) & WS_GROUP)) ++end;
    const std::span<const HWND> group(order.data() + first, end - first);
    // Positions in the slice count from its first control, hence at - first.
    return step(group, at - first, previous, from, can_take_focus);
}

} // namespace platform::user::dialog

namespace {

// The dialog and a control below it; anything else fails as the platform reports it.
bool valid_pair(HWND dialog, HWND control) {
    if (!IsWindow(dialog)) return platform::fail<bool>(ERROR_INVALID_WINDOW_HANDLE);
    if (!control || !IsChild(dialog, control)) return platform::fail<bool>(ERROR_INVALID_PARAMETER);
    return true;
}

} // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!valid_pair(dialog, control)) return nullptr;
    return platform::user::dialog::next_tab_item(dialog, control, previous != FALSE);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!valid_pair(dialog, control)) return nullptr;
    return platform::user::dialog::next_group_item(dialog, control, previous != FALSE);
}
