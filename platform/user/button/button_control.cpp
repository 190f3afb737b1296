/*
 * Implements the button as a window procedure over one state word per window, which holds the
 * check value, the pushed and focus flags and a mark that suppresses a click. Mouse input runs
 * from press through set_pushed to release, with the capture telling whether a press is in
 * progress; the space bar uses the pushed flag alone. Both end in click, which updates automatic
 * types and then notifies the parent. Changes go through set_pushed and set_check, which redraw
 * only when something differs.
 */
#include <mutex>

#include <platform/win32/button.h>
#include <platform/win32/dialog.h>
#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

#include "user/button/button_class.h"
#include "user/button/button_paint.h"
#include "user/button/button_state.h"

namespace platform::user {

namespace button {

// The low two bits hold the check value, 0 to 2; the flags lie above them, so each writer must
// preserve the bits it does not own.
LONG_PTR state(HWND window) { return GetWindowLongPtrA(window, state_offset); }
void set_state(HWND window, LONG_PTR value) { SetWindowLongPtrA(window, state_offset, value); }
UINT type(HWND window) { return static_cast<UINT>(GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK); }

} // namespace button

namespace {

using namespace button;

bool is_push_like(UINT kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW ||
           kind == BS_USERBUTTON || kind == BS_PUSHBOX;
}

void notify(HWND window, WORD code) {
    const HWND parent = GetParent(window);
    if (!parent) return;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
}

// Changes the pushed look; redraws when it changes.
void set_pushed(HWND window, bool pushed) {
    const LONG_PTR s = state(window);
    // Returning early when nothing changes avoids a redraw on every mouse move during a press.
    if (((s & BST_PUSHED) != 0) == pushed) return;
    set_state(window, pushed ? (s | BST_PUSHED) : (s & ~LONG_PTR{BST_PUSHED}));
    redraw(window, ODA_SELECT);
}

void set_check(HWND window, LONG_PTR check) {
    const LONG_PTR s = state(window);
    if ((s & 3) == check) return;
    set_state(window, (s & ~LONG_PTR{3}) | check);
    redraw(window, ODA_SELECT);
}

// Clears the other automatic radio buttons of this one's group (siblings between WS_GROUP
// marks) and checks this one.
void check_in_group(HWND window) {
    const HWND parent = GetParent(window);
    HWND first = window;
    // Walks back to the nearest WS_GROUP sibling, this window included, or to the first sibling if
    // there is none.
    for (HWND w = window; w; w = GetWindow(w, GW_HWNDPREV)) {
        first = w;
        if (GetWindowLongA(w, GWL_STYLE) & WS_GROUP) break;
    }
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        // The first window is exempt, since its own WS_GROUP mark opens the group. With A and D
        // marked among A, B, C, D, checking C covers A to C and stops at D.
        if (w != first && (GetWindowLongA(w, GWL_STYLE) & WS_GROUP)) break;
        if (w != window && GetParent(w) == parent && type(w) == BS_AUTORADIOBUTTON) set_check(w, BST_UNCHECKED);
    }
    set_check(window, BST_CHECKED);
}

void click(HWND window) {
    switch (type(window)) {
    case BS_AUTOCHECKBOX: set_check(window, (state(window) & 3) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, and (2 + 1) % 3 back to 0.
    case BS_AUTO3STATE: set_check(window, ((state(window) & 3) + 1) % 3); break;
    case BS_AUTORADIOBUTTON: check_in_group(window); break;
    default: break;
    }
    // Sent after the check has changed, so the parent reads the new state. It is the last step
    // because the parent's handler may destroy the window.
    notify(window, BN_CLICKED);
}

// A double click on these types is reported, and the press that follows makes no click.
bool reports_double_clicks(HWND window) {
    const UINT kind = type(window);
    return kind == BS_OWNERDRAW || kind == BS_USERBUTTON || kind == BS_RADIOBUTTON ||
           (GetWindowLongA(window, GWL_STYLE) & BS_NOTIFY);
}

bool inside(HWND window, LPARAM lparam) {
    RECT client;
    GetClientRect(window, &client);
    // The coordinates are signed: under capture the mouse can be left of or above the button, and
    // 0xFFFB must read as -5, not 65531.
    return PtInRect(&client, POINT{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))});
}

LRESULT dialog_code(HWND window) {
    switch (type(window)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

void press(HWND window) {
    if (GetFocus() != window) SetFocus(window);
    // With the capture, moves and the button release arrive here even when the mouse has left the
    // window.
    SetCapture(window);
    set_pushed(window, true);
}

// The press ends: a click when it ends pushed (inside the button).
void release(HWND window) {
    // Read before ReleaseCapture, which sends WM_CAPTURECHANGED and so clears the pushed flag.
    const bool pushed = (state(window) & BST_PUSHED) != 0;
    const bool clicks = pushed && !(state(window) & no_click_mark);
    // The mark covers one press only; the next one clicks as usual.
    set_state(window, state(window) & ~no_click_mark);
    if (GetCapture() == window) ReleaseCapture();
    set_pushed(window, false);
    if (clicks) click(window);
}

} // namespace

LRESULT CALLBACK button_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_GETDLGCODE: return dialog_code(window);
    case WM_LBUTTONDBLCLK:
        if (reports_double_clicks(window)) {
            notify(window, BN_DBLCLK);
            press(window);
            // Set after press, so the release that follows sees it and ends the press without
            // BN_CLICKED.
            set_state(window, state(window) | no_click_mark);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (type(window) == BS_GROUPBOX) return 0;
        press(window);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging out of the button lifts it and dragging back pushes it again, so only the
        // position at release decides the click.
        if (GetCapture() == window) set_pushed(window, inside(window, lparam));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window) release(window);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture while pushed takes the press back, without a click.
        if (reinterpret_cast<HWND>(lparam) != window) set_pushed(window, false);
        return 0;
    case WM_KEYDOWN:
        // Bit 30 is set when the key was already down, so auto-repeat does not push the button
        // again.
        if (wparam == VK_SPACE && !(lparam & (LPARAM{1} << 30))) set_pushed(window, true);
        return 0;
    case WM_KEYUP:
        // A press cancelled in the meantime, for instance by losing the focus, has cleared the
        // flag, so letting go of the key then makes no click.
        if (wparam == VK_SPACE && (state(window) & BST_PUSHED)) {
            set_pushed(window, false);
            click(window);
        }
        return 0;
    case WM_SETFOCUS:
        set_state(window, state(window) | BST_FOCUS);
        redraw(window, ODA_FOCUS);
        if (GetWindowLongA(window, GWL_STYLE) & BS_NOTIFY) notify(window, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        set_state(window, state(window) & ~LONG_PTR{BST_FOCUS});
        if (GetCapture() == window) ReleaseCapture();
        // Needed besides ReleaseCapture because a press by the space bar holds no capture.
        set_pushed(window, false);
        redraw(window, ODA_FOCUS);
        if (GetWindowLongA(window, GWL_STYLE) & BS_NOTIFY) notify(window, BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
        // The default procedure stores the new text first, so the redraw shows it.
        const LRESULT result = message == WM_SETTEXT ? DefWindowProcA(window, message, wparam, lparam) : 0;
        redraw(window, ODA_DRAWENTIRE);
        return result;
    }
    case WM_SETFONT:
        SetWindowLongPtrA(window, font_offset, static_cast<LONG_PTR>(wparam));
        if (LOWORD(lparam)) redraw(window, ODA_DRAWENTIRE);
        return 0;
    case WM_GETFONT: return GetWindowLongPtrA(window, font_offset);
    case BM_GETCHECK: return is_push_like(type(window)) ? 0 : (state(window) & 3);
    case BM_SETCHECK:
        // Push-like types have no check value, and values above 2 are ignored.
        if (!is_push_like(type(window)) && wparam <= BST_INDETERMINATE)
            set_check(window, static_cast<LONG_PTR>(wparam));
        return 0;
    // Masks out the internal no-click mark, which callers should not see.
    case BM_GETSTATE: return state(window) & (3 | BST_PUSHED | BST_FOCUS);
    case BM_SETSTATE: set_pushed(window, wparam != 0); return 0;
    case BM_SETSTYLE: {
        const LONG style = GetWindowLongA(window, GWL_STYLE);
        // Replaces only the type bits; the window's other style bits are kept.
        SetWindowLongA(window, GWL_STYLE, (style & ~static_cast<LONG>(BS_TYPEMASK)) |
                                              static_cast<LONG>(wparam & BS_TYPEMASK));
        if (LOWORD(lparam)) redraw(window, ODA_DRAWENTIRE);
        return 0;
    }
    case BM_CLICK:
        // Sent messages are not held back by the disabled state, so it has to be tested here.
        if (!IsWindowEnabled(window)) return 0;
        // The press does not test the position, so coordinates of 0 are enough.
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(window, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_SETIMAGE: return SetWindowLongPtrA(window, image_offset, lparam);
    case BM_GETIMAGE: return GetWindowLongPtrA(window, image_offset);
    case WM_NCHITTEST:
        // Lets the mouse reach the controls that a group box surrounds.
        if (type(window) == BS_GROUPBOX) return HTTRANSPARENT;
        return DefWindowProcA(window, message, wparam, lparam);
    case WM_ERASEBKGND:
        erase(window, reinterpret_cast<HDC>(wparam));
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        paint(window, dc, ODA_DRAWENTIRE);
        EndPaint(window, &ps);
        return 0;
    }
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_button_class() {
    static std::once_flag once;
    // Concurrent first callers wait here until the registration has finished, so each can create a
    // button on return.
    std::call_once(once, [] {
        WNDCLASSEXA cls{};
        cls.cbSize = sizeof cls;
        // Without CS_DBLCLKS the window would never receive WM_LBUTTONDBLCLK.
        cls.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
        cls.lpfnWndProc = &button_window_proc;
        // Reserves the per-window storage that the state, font and image offsets index.
        cls.cbWndExtra = button::bytes;
        cls.lpszClassName = WC_BUTTONA;
        RegisterClassExA(&cls);
    });
}

} // namespace platform::user
