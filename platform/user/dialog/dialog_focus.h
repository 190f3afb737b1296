// Focus inside a dialog and the default push button that follows it.
#pragma once

#include <platform/win32/types.h>

#include "user/dialog/dialog_state.h"

namespace platform::user::dialog {

// Moves the focus to `control` as the dialog manager does. A push button taking the focus
// becomes the default button; when the focus moves to anything else the dialog's own default
// button (DM_GETDEFID) looks default again. The dialog remembers the control for its next
// activation.
void focus_control(HWND dialog, HWND control);

// DM_GETDEFID's answer: MAKELONG(id, DC_HASDEFID), or 0 without a default button.
LRESULT default_id_answer(const DialogState& state);
// DM_SETDEFID: the old default button stops looking default, the new one starts.
void set_default_id(HWND dialog, DialogState& state, WORD id);

// The dialog's first visible, enabled tab stop, or null.
HWND first_tab_stop(HWND dialog);

} // namespace platform::user::dialog
