/*
 * Turns mouse and space bar input into a pushed look and, on release, a click. A press records its
 * source in the held bits and sets BST_PUSHED through BM_SETSTATE. The matching release clears its
 * own held bit first and goes on only if that bit was set, so a stray release does nothing. The
 * click changes the check state before the parent hears of it, so a handler of BN_CLICKED reads
 * the new value.
 */
#include "user/controls/button_press.h"

#include <platform/win32/button.h>
#include <platform/win32/dialog.h>
#include <platform/win32/window.h>

#include "user/controls/button_kind.h"
#include "user/controls/button_state.h"
#include "user/geometry/rects.h"

namespace platform::user::button {

namespace {

bool inside(HWND window, POINT client) {
    RECT r{};
    GetClientRect(window, &r);
    return contains(r, client);
}

// Through the window's own procedure, so a subclass sees the state change.
void show_pushed(HWND window, bool pushed) { SendMessageA(window, BM_SETSTATE, pushed ? TRUE : FALSE, 0); }

// The low style bits mean other things in other window classes, so the window must also answer as
// a radio button.
bool is_auto_radio(HWND window) {
    return (style(window) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
           (SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON);
}

// Checks `window` and unchecks the other automatic radio buttons of its group: the siblings
// from the nearest WS_GROUP at or before it up to the next WS_GROUP.
void select_in_group(HWND window) {
    SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
    HWND first = window;
    while (!(style(first) & WS_GROUP)) {
        // With no WS_GROUP before the window, the group starts at the first sibling.
        const HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous) break;
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // The starting window may carry WS_GROUP itself; only a later one ends the group.
        if (sibling != first && (style(sibling) & WS_GROUP)) break;
        if (sibling != window && is_auto_radio(sibling)) SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

} // namespace

void mouse_down(HWND window) {
    if (GetFocus() != window) {
        SetFocus(window);
        // Taking the focus runs other handlers, which may destroy this window.
        if (!IsWindow(window)) return;
    }
    SetCapture(window);
    // A mouse press during a space press takes it over: the later space_up finds its bit clear and
    // makes no second click.
    change_state(window, held, false);
    change_state(window, held_by_mouse, true);
    show_pushed(window, true);
}

void mouse_move(HWND window, POINT client) {
    if (!(state(window) & held_by_mouse)) return;
    const bool in = inside(window, client);
    if (in != ((state(window) & BST_PUSHED) != 0)) show_pushed(window, in);
}

void mouse_up(HWND window, POINT client) {
    if (!change_state(window, held_by_mouse, false)) return;
    const bool pushed = state(window) & BST_PUSHED;
    // The held bit is already clear, so the WM_CAPTURECHANGED this sends cancels nothing.
    if (GetCapture() == window) ReleaseCapture();
    if (!pushed) return;
    show_pushed(window, false);
    if (inside(window, client)) click(window);
}

void space_down(HWND window) {
    if (state(window) & held) return; // a key repeat, or the mouse holds it
    change_state(window, held_by_space, true);
    show_pushed(window, true);
}

void space_up(HWND window) {
    if (!change_state(window, held_by_space, false)) return;
    if (!(state(window) & BST_PUSHED)) return;
    show_pushed(window, false);
    click(window);
}

void cancel_press(HWND window) {
    const UINT before = state(window);
    if (!(before & held)) return;
    // Cleared before ReleaseCapture, so a nested cancel_press returns at once.
    change_state(window, held, false);
    if ((before & held_by_mouse) && GetCapture() == window) ReleaseCapture();
    if (state(window) & BST_PUSHED) show_pushed(window, false);
}

void click(HWND window) {
    const UINT check = state(window) & check_bits;
    switch (button_kind(style(window)).on_click) {
    case ButtonAuto::manual: break;
    case ButtonAuto::toggle:
        SendMessageA(window, BM_SETCHECK, check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    // Steps 0, 1, 2, 0: unchecked, checked, indeterminate, unchecked.
    case ButtonAuto::cycle: SendMessageA(window, BM_SETCHECK, (check + 1) % 3, 0); break;
    case ButtonAuto::select: select_in_group(window); break;
    }
    notify_parent(window, BN_CLICKED);
}

} // namespace platform::user::button
