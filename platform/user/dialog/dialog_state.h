// What the dialog manager keeps for each dialog window, beside the window's own bytes
// (DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER).
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include <platform/win32/types.h>

#include "user/dialog/base_units.h"

namespace platform::user::dialog {

struct DialogState {
    HFONT font = nullptr;  // WM_GETFONT's answer; null without DS_SETFONT
    BaseUnits units;
    std::optional<WORD> default_id;  // set by the template's default button or DM_SETDEFID
    HWND saved_focus = nullptr;      // given back when the dialog is activated again

    // Set while DialogBox runs the dialog's loop; EndDialog may come from any thread.
    std::atomic<bool> modal{false};
    std::atomic<bool> ended{false};
    std::atomic<INT_PTR> result{0};
    HWND disabled_owner = nullptr;   // the owner the modal loop disabled, enabled again at the end
};

// The state of a dialog window, made on first use; null for a window that is gone.
std::shared_ptr<DialogState> state_of(HWND dialog);
// The state if the window has one; null otherwise, without making one.
std::shared_ptr<DialogState> find_state(HWND dialog);
// Forgets a dialog at WM_NCDESTROY.
void drop_state(HWND dialog);

} // namespace platform::user::dialog
