/*
 * Moves the focus between a dialog's controls and keeps the default look of push buttons in step
 * with it. The id in DialogState names the dialog's own default button, while the look is read
 * from a control's WM_GETDLGCODE answer and changed with BM_SETSTYLE. The two can differ: a
 * focused push button borrows the look and the stored id stays.
 */
#include "user/dialog/dialog_focus.h"

#include <platform/win32/button.h>
#include <platform/win32/controls.h>
#include <platform/win32/dialog.h>
#include <platform/win32/window.h>

#include "user/dialog/tab_order.h"

namespace platform::user::dialog {

namespace {

UINT dialog_code(HWND control) { return static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, 0, 0)); }

bool looks_default(HWND control) { return dialog_code(control) & DLGC_DEFPUSHBUTTON; }

void show_as_default(HWND button, bool is_default) {
    SendMessageA(button, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

HWND own_default_button(HWND dialog, const DialogState& state) {
    return state.default_id ? GetDlgItem(dialog, *state.default_id) : nullptr;
}

} // namespace

void focus_control(HWND dialog, HWND control) {
    const auto state = state_of(dialog);
    const HWND previous = GetFocus();
    const HWND own_default = state ? own_default_button(dialog, *state) : nullptr;
    const UINT code = dialog_code(control);
    const auto other_default = [&](HWND button) {
        return button && button != control && IsChild(dialog, button) && looks_default(button);
    };
    // With OK as the own default and the focus going from an edit field to Cancel, OK turns plain
    // and Cancel looks default; default_id still names OK.
    if (code & DLGC_UNDEFPUSHBUTTON) {
        if (other_default(previous)) show_as_default(previous, false);
        if (other_default(own_default)) show_as_default(own_default, false);
        show_as_default(control, true);
    } else if (!(code & DLGC_DEFPUSHBUTTON)) {
        // Going from Cancel back to the edit field, Cancel turns plain and OK gets its look back.
        if (previous != own_default && other_default(previous)) show_as_default(previous, false);
        if (own_default && (dialog_code(own_default) & DLGC_UNDEFPUSHBUTTON)) show_as_default(own_default, true);
    }
    // Stored before SetFocus, whose messages can run code that moves the focus again and saves a
    // later control.
    if (state) state->saved_focus = control;
    SetFocus(control);
}

LRESULT default_id_answer(const DialogState& state) {
    return state.default_id ? MAKELRESULT(*state.default_id, DC_HASDEFID) : 0;
}

void set_default_id(HWND dialog, DialogState& state, WORD id) {
    const HWND old_default = own_default_button(dialog, state);
    const HWND new_default = GetDlgItem(dialog, id);
    // The same button set twice is left alone instead of being redrawn plain and then default.
    if (old_default && old_default != new_default && looks_default(old_default)) show_as_default(old_default, false);
    state.default_id = id;
    if (new_default && (dialog_code(new_default) & DLGC_UNDEFPUSHBUTTON)) show_as_default(new_default, true);
}

HWND first_tab_stop(HWND dialog) { return next_tab_item(dialog, nullptr, false); }

} // namespace platform::user::dialog
