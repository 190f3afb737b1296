/*
 * Registers the dialog window class with DefDlgProcA as its window procedure, once per process
 * however many threads call.
 */
#include "user/dialog/dialog_class.h"

#include <mutex>

#include <platform/win32/dialog.h>

namespace platform::user::dialog {

void register_dialog_class() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSA dialogs{};
        dialogs.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
        dialogs.lpfnWndProc = &DefDlgProcA;
        // DefDlgProcA keeps the dialog procedure and the message result in these extra window
        // bytes.
        dialogs.cbWndExtra = DLGWINDOWEXTRA;
        dialogs.lpszClassName = dialog_class_name;
        RegisterClassA(&dialogs);
    });
}

} // namespace platform::user::dialog
