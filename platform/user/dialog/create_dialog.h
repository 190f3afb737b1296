// Making a dialog and its controls from a template.
#pragma once

#include <optional>

#include <platform/win32/dialog.h>

#include "user/dialog/dialog_template.h"

namespace platform::user::dialog {

struct DialogCreation {
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;
    DLGPROC procedure = nullptr;
    LPARAM param = 0;
};

// Creates the dialog hidden, its controls in template order, sends WM_INITDIALOG and shows
// it if the template says WS_VISIBLE. Null when the window or a control cannot be made.
HWND create_dialog(const DialogTemplate& dialog, const DialogCreation& how);

// A template from the module's RT_DIALOG resources or from memory. Nothing, with the last
// error set, when it is missing or malformed (ERROR_INVALID_DATA).
std::optional<DialogTemplate> template_resource(HINSTANCE instance, LPCSTR name);
std::optional<DialogTemplate> template_in_memory(const void* bytes);

} // namespace platform::user::dialog
