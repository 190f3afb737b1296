#include "user/dialog/modal_loop.h"

#include "kernel/fail.h"
#include "user/dialog/dialog_state.h"

namespace platform::user::dialog {

namespace {

bool belongs_to_caller(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// Gives the owner back its input before the dialog goes, so that activation moves to it.
void release_owner(HWND dialog, DialogState& state) {
    const HWND owner = state.disabled_owner;
    if (!owner) return;
    state.disabled_owner = nullptr;
    EnableWindow(owner, TRUE);
    if (GetActiveWindow() == dialog || !IsWindowVisible(dialog)) SetActiveWindow(owner);
}

} // namespace

HWND disable_owner(HWND owner) {
    // The owner's thread may be another; it keeps its windows (it may be in a loop of its own).
    if (!belongs_to_caller(owner) || !IsWindowEnabled(owner)) return nullptr;
    EnableWindow(owner, FALSE);
    return owner;
}

INT_PTR run_modal(HWND dialog, HWND disabled_owner, const ModalLoop& loop) {
    const auto state = state_of(dialog);
    if (!state) {
        if (disabled_owner) EnableWindow(disabled_owner, TRUE);
        return -1;
    }
    state->modal = true;
    state->disabled_owner = disabled_owner;
    if (!state->ended) ShowWindow(dialog, SW_SHOWNORMAL);

    MSG msg;
    while (!state->ended && IsWindow(dialog)) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            state->result = loop.quit_result;
            break;
        }
        if (got < 0) break;
        if (loop.filter && loop.filter(msg)) continue;
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    release_owner(dialog, *state);
    const INT_PTR result = state->result;
    DestroyWindow(dialog);
    return result;
}

} // namespace platform::user::dialog

BOOL EndDialog(HWND dialog, INT_PTR result) {
    namespace dlg = platform::user::dialog;
    const auto state = dlg::state_of(dialog);
    if (!state) return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    state->result = result;
    state->ended = true;
    if (state->modal) {
        if (!dlg::belongs_to_caller(dialog)) {
            // The loop runs on the dialog's own thread: wake it, it does the rest.
            PostMessageA(dialog, WM_NULL, 0, 0);
            return TRUE;
        }
        dlg::release_owner(dialog, *state);
    }
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}
