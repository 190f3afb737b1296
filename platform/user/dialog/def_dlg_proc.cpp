// DefDlgProc: the dialog procedure first, then what the dialog manager does with the rest.
#include <algorithm>
#include <array>

#include <platform/win32/button.h>
#include <platform/win32/dialog.h>
#include <platform/win32/gdi.h>

#include "user/dialog/dialog_focus.h"
#include "user/dialog/dialog_state.h"
#include "user/dialog/tab_order.h"
#include "user/dialog/window_placement.h"

namespace platform::user::dialog {

namespace {

using Handler = LRESULT (*)(HWND, DialogState&, WPARAM, LPARAM);

// The focus control when it lies in the dialog, else null.
HWND focus_in(HWND dialog) {
    const HWND focus = GetFocus();
    return focus && IsChild(dialog, focus) ? focus : nullptr;
}

// Gives the focus back to the control that had it, or to the first tab stop.
void restore_focus(HWND dialog, DialogState& state) {
    HWND target = state.saved_focus;
    if (!target || !IsWindow(target) || !IsChild(dialog, target) || !can_take_focus(target))
        target = first_tab_stop(dialog);
    if (target) focus_control(dialog, target);
}

LRESULT on_erase_background(HWND dialog, DialogState&, WPARAM wparam, LPARAM) {
    const auto dc = reinterpret_cast<HDC>(wparam);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(dialog, WM_CTLCOLORDLG, wparam, reinterpret_cast<LPARAM>(dialog)));
    if (!brush) return 0;
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
    return 1;
}

// Leaving, the dialog remembers its focus control; coming back, it gives the focus back unless
// a control of its own already has it (the dialog procedure placed it during WM_INITDIALOG).
LRESULT on_activate(HWND dialog, DialogState& state, WPARAM wparam, LPARAM) {
    if (const HWND focus = focus_in(dialog)) {
        state.saved_focus = focus;
    } else if (LOWORD(wparam) != WA_INACTIVE) {
        restore_focus(dialog, state);
    }
    return 0;
}

LRESULT on_set_focus(HWND dialog, DialogState& state, WPARAM, LPARAM) {
    restore_focus(dialog, state);
    return 0;
}

LRESULT on_show_window(HWND dialog, DialogState& state, WPARAM wparam, LPARAM lparam) {
    if (!wparam)
        if (const HWND focus = focus_in(dialog)) state.saved_focus = focus;
    return DefWindowProcA(dialog, WM_SHOWWINDOW, wparam, lparam);
}

LRESULT on_close(HWND dialog, DialogState&, WPARAM, LPARAM) {
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
    } else {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    }
    return 0;
}

LRESULT on_nc_destroy(HWND dialog, DialogState&, WPARAM wparam, LPARAM lparam) {
    drop_state(dialog);
    return DefWindowProcA(dialog, WM_NCDESTROY, wparam, lparam);
}

LRESULT on_get_def_id(HWND, DialogState& state, WPARAM, LPARAM) { return default_id_answer(state); }

LRESULT on_set_def_id(HWND dialog, DialogState& state, WPARAM wparam, LPARAM) {
    set_default_id(dialog, state, LOWORD(wparam));
    return TRUE;
}

LRESULT on_reposition(HWND dialog, DialogState&, WPARAM, LPARAM) {
    keep_on_screen(dialog);
    return 0;
}

// wParam is the control when LOWORD(lParam) is set; otherwise non-zero means the previous
// tab stop, zero the next.
LRESULT on_next_control(HWND dialog, DialogState&, WPARAM wparam, LPARAM lparam) {
    const HWND target = LOWORD(lparam) ? reinterpret_cast<HWND>(wparam)
                                       : next_tab_item(dialog, focus_in(dialog), wparam != 0);
    if (target && IsChild(dialog, target)) focus_control(dialog, target);
    return 0;
}

LRESULT on_get_font(HWND, DialogState& state, WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(state.font);
}

LRESULT on_set_font(HWND, DialogState& state, WPARAM wparam, LPARAM) {
    state.font = reinterpret_cast<HFONT>(wparam);
    return 0;
}

struct Entry {
    UINT message;
    Handler handler;
};

constexpr auto handlers = [] {
    std::array<Entry, 13> table{{
        {WM_ERASEBKGND, &on_erase_background},
        {WM_ACTIVATE, &on_activate},
        {WM_SETFOCUS, &on_set_focus},
        {WM_SHOWWINDOW, &on_show_window},
        {WM_CLOSE, &on_close},
        {WM_NCDESTROY, &on_nc_destroy},
        {DM_GETDEFID, &on_get_def_id},
        {DM_SETDEFID, &on_set_def_id},
        {DM_REPOSITION, &on_reposition},
        {WM_NEXTDLGCTL, &on_next_control},
        {WM_GETFONT, &on_get_font},
        {WM_SETFONT, &on_set_font},
        {WM_INITDIALOG, [](HWND, DialogState&, WPARAM, LPARAM) -> LRESULT { return TRUE; }},
    }};
    std::sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.message < b.message; });
    return table;
}();

// Messages whose answer is the dialog procedure's own return value, not DWLP_MSGRESULT.
bool answered_directly(UINT message) {
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
           message == WM_QUERYDRAGICON;
}

} // namespace

} // namespace platform::user::dialog

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    namespace dlg = platform::user::dialog;
    const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    if (procedure) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = procedure(dialog, message, wparam, lparam);
        // FALSE from WM_INITDIALOG is an answer: the procedure placed the focus itself.
        if (handled || message == WM_INITDIALOG) {
            if (dlg::answered_directly(message)) return handled;
            return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
        }
    }
    const auto it = std::lower_bound(dlg::handlers.begin(), dlg::handlers.end(), message,
                                     [](const dlg::Entry& e, UINT m) { return e.message < m; });
    if (it == dlg::handlers.end() || it->message != message) return DefWindowProcA(dialog, message, wparam, lparam);
    const auto state = dlg::state_of(dialog);
    if (!state) return DefWindowProcA(dialog, message, wparam, lparam);
    return it->handler(dialog, *state, wparam, lparam);
}
