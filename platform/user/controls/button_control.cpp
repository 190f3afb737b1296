// The BUTTON window procedure. State, font and image live in the window bytes; the type bits
// are read from the style at every message, so a BM_SETSTYLE or SetWindowLong takes effect
// at once.
#include "user/controls/button_class.h"

#include <algorithm>
#include <mutex>

#include <platform/win32/button.h>
#include <platform/win32/dialog.h>
#include <platform/win32/gdi.h>
#include <platform/win32/resource.h>
#include <platform/win32/window.h>

#include "user/controls/button_draw.h"
#include "user/controls/button_kind.h"
#include "user/controls/button_press.h"
#include "user/controls/button_state.h"
#include "user/window/system_class.h"

namespace platform::user {

namespace {

using namespace button;

// The halves are signed: a point left of or above the client area, as arrives while the mouse is
// captured, has negative coordinates. An x of -5 comes as 0xFFFB, and without the cast to SHORT it
// would read as 65531.
POINT point_of(LPARAM lparam) {
    return POINT{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))};
}

bool notifies(HWND window) { return style(window) & BS_NOTIFY; }

// Only marks the area for a later WM_PAINT, in contrast to redraw, which draws before it returns.
void repaint(HWND window) {
    const HWND parent = GetParent(window);
    if (button_kind(style(window)).face != ButtonFace::group || !parent) {
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    // A group box leaves its inside to what lies under it, so what it showed before (a longer
    // caption, a larger font) goes only when the parent and the controls over it repaint.
    RECT area{};
    GetWindowRect(window, &area);
    // The window rectangle is in screen coordinates; mapping its two corners as points turns it
    // into the parent's client coordinates, which RedrawWindow expects for the parent.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
    RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Sets the check state without telling the parent. Types with no check state ignore the message.
LRESULT on_set_check(HWND window, WPARAM wparam) {
    const DWORD bits = style(window);
    const ButtonKind& kind = button_kind(bits);
    if (kind.max_check == 0) return 0;
    // Values above the type's highest state are lowered to it: 2 sent to a two-state check box
    // becomes 1, and 5 sent to a 3-state box becomes 2.
    const UINT check = static_cast<UINT>(std::min<WPARAM>(wparam, kind.max_check));
    // Only the checked radio button of a group is a tab stop, so Tab lands on it.
    if (kind.face == ButtonFace::radio) {
        // This comes before the test for an unchanged state, so the tab stop is put right even
        // when the button already has the wanted check. The style is written only when it differs.
        const DWORD wanted = check ? bits | WS_TABSTOP : bits & ~static_cast<DWORD>(WS_TABSTOP);
        if (wanted != bits) SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(wanted));
    }
    const UINT before = state(window);
    // Replaces the check bits alone; push, focus and the other marks in the state word survive.
    const UINT after = (before & ~check_bits) | check;
    if (after == before) return 0;
    set_state(window, after);
    redraw(window, ODA_SELECT);
    return 0;
}

LRESULT on_get_check(HWND window) {
    return button_kind(style(window)).max_check ? state(window) & check_bits : 0;
}

LRESULT on_set_state(HWND window, WPARAM wparam) {
    const bool pushed = wparam != 0;
    // A false result from change_state ends the message here, with neither a redraw nor a
    // notification, so a repeated BM_SETSTATE stays silent.
    if (!change_state(window, BST_PUSHED, pushed)) return 0;
    redraw(window, ODA_SELECT);
    if ((style(window) & BS_TYPEMASK) == BS_USERBUTTON) notify_parent(window, pushed ? BN_HILITE : BN_UNHILITE);
    return 0;
}

LRESULT on_set_style(HWND window, WPARAM wparam, LPARAM lparam) {
    const DWORD before = style(window);
    // Only the type bits are taken from wparam; the window styles and the other BS_* bits stay as
    // they were. Style 0x50010000 with BS_DEFPUSHBUTTON (1) becomes 0x50010001.
    const DWORD after = (before & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(wparam) & BS_TYPEMASK);
    if (after != before) SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(after));
    if (LOWORD(lparam)) repaint(window);
    return 0;
}

// Both messages are sent, not posted, so the press and its release are handled before BM_CLICK
// returns. A disabled button ignores it.
LRESULT on_click(HWND window) {
    if (!IsWindowEnabled(window)) return 0;
    // A click as the mouse makes it, at the client origin, so subclasses see the same messages.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(window, WM_LBUTTONUP, 0, 0);
    return 0;
}

// Stores the handle together with its kind, which tells the drawing code and BM_GETIMAGE how to
// read it. The previous handle goes back to the caller and is not destroyed here; an unknown kind
// changes nothing and answers 0.
LRESULT on_set_image(HWND window, WPARAM kind, LPARAM image) {
    if (kind != IMAGE_ICON && kind != IMAGE_BITMAP) return 0;
    const LRESULT previous = SetWindowLongPtrA(window, image_slot, image);
    SetWindowLongPtrA(window, image_kind_slot, static_cast<LONG_PTR>(kind));
    repaint(window);
    return previous;
}

LRESULT on_get_image(HWND window, WPARAM kind) {
    // A caller that asks for the other kind gets 0, so an icon handle is not handed out as a
    // bitmap.
    if (static_cast<WPARAM>(GetWindowLongPtrA(window, image_kind_slot)) != kind) return 0;
    return GetWindowLongPtrA(window, image_slot);
}

// Redraws whatever change_state answers, whereas losing the focus redraws only on a change.
void on_set_focus(HWND window) {
    change_state(window, BST_FOCUS, true);
    redraw(window, ODA_FOCUS);
    if (notifies(window)) notify_parent(window, BN_SETFOCUS);
}

void on_kill_focus(HWND window) {
    if (change_state(window, BST_FOCUS, false)) redraw(window, ODA_FOCUS);
    // Runs before BN_KILLFOCUS, so the parent's handler sees the button after the press has been
    // cancelled.
    cancel_press(window);
    if (notifies(window)) notify_parent(window, BN_KILLFOCUS);
}

// The class has CS_DBLCLKS, so the second of two quick presses arrives as WM_LBUTTONDBLCLK in
// place of WM_LBUTTONDOWN. Buttons that do not report BN_DBLCLK pass it to mouse_down, or every
// second quick click would be lost.
void on_double_click(HWND window) {
    if (button_kind(style(window)).double_clicks || notifies(window)) {
        notify_parent(window, BN_DBLCLK);
        return;
    }
    mouse_down(window);
}

void on_paint(HWND window) {
    PAINTSTRUCT ps;
    // BeginPaint sends WM_ERASEBKGND when an erase is pending, so erase has run by the time draw
    // starts. EndPaint is called even without a DC, to close the paint cycle.
    const HDC dc = BeginPaint(window, &ps);
    if (dc) draw(window, dc, ODA_DRAWENTIRE);
    EndPaint(window, &ps);
}

} // namespace

LRESULT CALLBACK button_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case BM_GETCHECK: return on_get_check(window);
    case BM_SETCHECK: return on_set_check(window, wparam);
    // Masked, so marks kept in the state word for internal use do not reach the caller.
    case BM_GETSTATE: return state(window) & public_bits;
    case BM_SETSTATE: return on_set_state(window, wparam);
    case BM_SETSTYLE: return on_set_style(window, wparam, lparam);
    case BM_CLICK: return on_click(window);
    case BM_SETIMAGE: return on_set_image(window, wparam, lparam);
    case BM_GETIMAGE: return on_get_image(window, wparam);
    case WM_GETDLGCODE: return button_kind(style(window)).dialog_code;
    case WM_LBUTTONDOWN: mouse_down(window); return 0;
    case WM_LBUTTONDBLCLK: on_double_click(window); return 0;
    case WM_MOUSEMOVE: mouse_move(window, point_of(lparam)); return 0;
    case WM_LBUTTONUP: mouse_up(window, point_of(lparam)); return 0;
    case WM_KEYDOWN:
        if (wparam == VK_SPACE) space_down(window);
        return 0;
    case WM_KEYUP:
        if (wparam == VK_SPACE) space_up(window);
        return 0;
    case WM_CAPTURECHANGED:
        // lparam is the window that gains the capture. The press is cancelled only when that is
        // another window and the mouse is what holds the button; a press by the space bar is left
        // alone.
        if (reinterpret_cast<HWND>(lparam) != window && (state(window) & held_by_mouse)) cancel_press(window);
        return 0;
    case WM_CANCELMODE: cancel_press(window); return 0;
    case WM_SETFOCUS: on_set_focus(window); return 0;
    case WM_KILLFOCUS: on_kill_focus(window); return 0;
    case WM_PAINT: on_paint(window); return 0;
    // The caller supplies the DC in wparam, so there is no BeginPaint and no update region to
    // validate.
    case WM_PRINTCLIENT: draw(window, reinterpret_cast<HDC>(wparam), ODA_DRAWENTIRE); return 0;
    // TRUE says the background is dealt with even when erase fills nothing, which keeps the system
    // from asking for it again at the next paint.
    case WM_ERASEBKGND: erase(window, reinterpret_cast<HDC>(wparam)); return TRUE;
    case WM_ENABLE: repaint(window); return 0;
    case WM_SETTEXT: {
        // DefWindowProcA stores the new text, so it has to come before the repaint, and its result
        // is what the sender gets.
        const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
        repaint(window);
        return result;
    }
    case WM_SETFONT:
        // Only the handle is kept; the font still belongs to the sender and has to live as long as
        // the button draws with it.
        SetWindowLongPtrA(window, font_slot, static_cast<LONG_PTR>(wparam));
        if (LOWORD(lparam)) repaint(window);
        return 0;
    case WM_GETFONT: return GetWindowLongPtrA(window, font_slot);
    case WM_NCHITTEST:
        // A group box lets clicks through to the controls it frames.
        if (button_kind(style(window)).face == ButtonFace::group) return HTTRANSPARENT;
        return DefWindowProcA(window, message, wparam, lparam);
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_button_class() {
    static std::once_flag once;
    // window_bytes reserves the per-window room that the state, font and image slots are read
    // from.
    register_system_class(once,
                          {WC_BUTTONA, &button_window_proc, CS_DBLCLKS, window_bytes, IDC_ARROW});
}

} // namespace platform::user
