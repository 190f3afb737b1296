// MapDialogRect and GetDialogBaseUnits.
#include <platform/win32/dialog.h>

#include "kernel/fail.h"
#include "user/dialog/dialog_font.h"
#include "user/dialog/dialog_state.h"

// Converts in place with the units held in this dialog's own state, so a window that has none
// fails and its rectangle is left untouched.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    namespace dlg = platform::user::dialog;
    if (!rect) return platform::fail(ERROR_INVALID_PARAMETER);
    const auto state = dlg::find_state(dialog);
    if (!state) return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    *rect = dlg::to_pixels(*rect, state->units);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    const platform::user::dialog::BaseUnits units = platform::user::dialog::system_dialog_font().units;
    // The x unit goes in the low word, the y unit in the high word.
    return MAKELONG(units.x, units.y);
}
