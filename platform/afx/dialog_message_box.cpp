// AfxMessageBox: a message box on behalf of the application.
#include <platform/afx/CDialog.h>

#include <platform/afx/CWinApp.h>

#include "afx/executable_name.h"
#include "user/resource/string_resource.h"

namespace {

// The main window's popup that is active, else the main window itself; null without one (at
// start-up, and on threads other than the application's).
HWND message_box_owner() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) return nullptr;
    const HWND top = ::GetAncestor(main->m_hWnd, GA_ROOT);
    const HWND active = ::GetActiveWindow();
    if (active && active != top && ::GetAncestor(active, GA_ROOTOWNER) == top && ::IsWindowEnabled(active))
        return active;
    return top;
}

UINT with_default_icon(UINT nType) {
    if (nType & MB_ICONMASK) return nType;
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
    case MB_YESNO:
    case MB_YESNOCANCEL: return nType | MB_ICONEXCLAMATION;
    default: return nType;
    }
}

} // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    const CWinApp* app = AfxGetApp();
    const std::string caption = app && app->m_pszAppName ? app->m_pszAppName : platform::afx::executable_name();
    return ::MessageBoxA(message_box_owner(), lpszText, caption.c_str(), with_default_icon(nType));
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    const std::string text = platform::user::resources::string_resource(nIDPrompt).value_or("");
    return AfxMessageBox(text.c_str(), nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
