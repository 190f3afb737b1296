// The modal loop of DialogBox and MessageBox, on the calling thread.
#pragma once

#include <functional>

#include <platform/win32/dialog.h>

namespace platform::user::dialog {

struct ModalLoop {
    // Sees each message before the dialog manager; true consumes it.
    std::function<bool(const MSG&)> filter;
    // The result when a WM_QUIT ends the loop (the quit is posted again for the loop outside).
    INT_PTR quit_result = IDCANCEL;
};

// Disables `owner` if it belongs to the calling thread and is enabled, before the dialog is
// made, so that nothing reaches the owner once the dialog exists. Returns the owner it
// disabled, or null.
HWND disable_owner(HWND owner);

// Shows the dialog and runs its messages until EndDialog; then enables and activates the owner
// that disable_owner disabled (if any) and destroys the dialog. Returns EndDialog's result.
INT_PTR run_modal(HWND dialog, HWND disabled_owner, const ModalLoop& loop);

} // namespace platform::user::dialog
