// CreateDialog and DialogBox, from a resource or from memory.
#include <platform/win32/dialog.h>

#include "kernel/fail.h"
#include "user/dialog/create_dialog.h"
#include "user/dialog/modal_loop.h"

namespace dlg = platform::user::dialog;

namespace {

// Without a template no window is made and the caller gets null, which run turns into -1.
HWND create(const std::optional<dlg::DialogTemplate>& dialog, HINSTANCE instance, HWND parent,
            DLGPROC procedure, LPARAM param) {
    if (!dialog) return nullptr;
    return dlg::create_dialog(*dialog, dlg::DialogCreation{instance, parent, procedure, param});
}

INT_PTR run(const std::optional<dlg::DialogTemplate>& dialog, HINSTANCE instance, HWND parent,
            DLGPROC procedure, LPARAM param) {
    if (parent && !IsWindow(parent)) return platform::fail<INT_PTR>(ERROR_INVALID_WINDOW_HANDLE, -1);
    const HWND disabled = dlg::disable_owner(parent ? GetAncestor(parent, GA_ROOT) : nullptr);
    const HWND window = create(dialog, instance, parent, procedure, param);
    if (!window) {
        if (disabled) EnableWindow(disabled, TRUE);
        return -1;
    }
    return dlg::run_modal(window, disabled, dlg::ModalLoop{});
}

} // namespace

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC procedure,
                        LPARAM param) {
    return create(dlg::template_resource(instance, template_name), instance, parent, procedure, param);
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog_template, HWND parent,
                                DLGPROC procedure, LPARAM param) {
    return create(dlg::template_in_memory(dialog_template), instance, parent, procedure, param);
}

// The template is looked up before run tests the parent, so the lookup happens even when the call
// then fails with ERROR_INVALID_WINDOW_HANDLE.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC procedure,
                        LPARAM param) {
    return run(dlg::template_resource(instance, template_name), instance, parent, procedure, param);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog_template, HWND parent,
                                DLGPROC procedure, LPARAM param) {
    return run(dlg::template_in_memory(dialog_template), instance, parent, procedure, param);
}
