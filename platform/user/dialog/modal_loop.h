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

// Disables `owner` if it belongs to the calling thread and is enabled, shows the dialog and
// runs its messages until EndDialog; then enables and activates the owner again and destroys
// the dialog. Returns EndDialog's result.
INT_PTR run_modal(HWND dialog, HWND owner, const ModalLoop& loop);

} // namespace platform::user::dialog
