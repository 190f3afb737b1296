// CDialog: templates, modeless creation and the handlers every dialog shares.
#include <platform/afx/CDialog.h>

#include <platform/afx/CDataExchange.h>
#include <platform/afx/CWinApp.h>
#include <platform/win32/resource.h>

#include "afx/attach_on_create.h"
#include "afx/dialog_template_source.h"
#include "kernel/fail.h"
#include "user/dialog/create_dialog.h"
#include "user/dialog/window_placement.h"

namespace {

// The dialog procedure of every CDialog: OnInitDialog answers WM_INITDIALOG; everything else
// has been through the message map already and gets the dialog manager's handling.
INT_PTR CALLBACK dialog_procedure(HWND hWnd, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    // AttachOnCreate attached the object before the window's first message, so the lookup already
    // finds it here. For a window that is no CDialog, TRUE lets the dialog manager set the default
    // focus.
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    return dialog ? dialog->OnInitDialog() : TRUE;
}

HWND window_of(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

// What a command id means to the class library: a command (not a control), below the system's.
bool is_command_id(UINT id) { return (id & 0x8000) && id < 0xF000; }

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
    // A numeric template id doubles as the help id; a template named by a string sets none here.
    if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD(lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd) {}

// The sources are tried in a fixed order: template name, then memory handle, then pointer.
// `instance` becomes the module that holds the named resource, or the default resource module for
// templates in memory.
std::optional<platform::user::dialog::DialogTemplate> platform::afx::template_of(const CDialog& dialog,
                                                                                  HINSTANCE& instance) {
    namespace dlg = platform::user::dialog;
    instance = AfxGetResourceHandle();
    if (dialog.m_lpszTemplateName) {
        instance = AfxFindResourceHandle(dialog.m_lpszTemplateName, RT_DIALOG);
        return dlg::template_resource(instance, dialog.m_lpszTemplateName);
    }
    if (dialog.m_hDialogTemplate) return dlg::template_in_memory(::LockResource(dialog.m_hDialogTemplate));
    return dlg::template_in_memory(dialog.m_lpDialogTemplate);
}

// Creates the window and attaches this object to it in one step. It succeeds only if both worked
// and the object still holds the window at the end.
BOOL CDialog::CreateFromTemplate(const platform::user::dialog::DialogTemplate& dialogTemplate, HWND hWndParent,
                                 HINSTANCE hInstance) {
    namespace dlg = platform::user::dialog;
    if (m_hWnd) return platform::fail(ERROR_INVALID_PARAMETER);
    // Reset before creation, because OnInitDialog runs during create_dialog and may already call
    // EndDialog.
    m_nModalResult = -1;
    HWND hWnd;
    bool attached;
    {
        // The block keeps the creation hook armed just for this call; left armed, it could act on
        // a later, unrelated window. The outcome is read before `attach` goes out of scope.
        const platform::afx::AttachOnCreate attach(*this);
        hWnd = dlg::create_dialog(dialogTemplate, dlg::DialogCreation{hInstance, hWndParent, &dialog_procedure, 0});
        attached = attach.attached();
    }
    // A window that was created but not attached is destroyed. If creation failed after attaching,
    // the object still holds a stale handle and must drop it before it can be used again.
    if (!hWnd || !attached) {
        if (hWnd) ::DestroyWindow(hWnd);
        else if (m_hWnd) Detach();
        return FALSE;
    }
    return m_hWnd == hWnd;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    // A help id already set by a constructor is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) m_nIDHelp = LOWORD(lpszTemplateName);
    HINSTANCE instance = nullptr;
    const auto dialog_template = platform::afx::template_of(*this, instance);
    if (!dialog_template) return FALSE;
    // Without a given parent the main window becomes the owner; if there is none either, window_of
    // passes null.
    if (!pParentWnd) pParentWnd = AfxGetMainWnd();
    return CreateFromTemplate(*dialog_template, window_of(pParentWnd), instance);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    const auto dialog_template = platform::user::dialog::template_in_memory(lpDialogTemplate);
    if (!dialog_template) return FALSE;
    if (!pParentWnd) pParentWnd = AfxGetMainWnd();
    return CreateFromTemplate(*dialog_template, window_of(pParentWnd), AfxGetResourceHandle());
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
    return CreateIndirect(static_cast<LPCDLGTEMPLATE>(::LockResource(hDialogTemplate)), pParentWnd);
}

// Only the pointer is kept, so the template must stay valid until the dialog is created. The other
// two sources are cleared because template_of would prefer them.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    if (!lpDialogTemplate) return platform::fail(ERROR_INVALID_PARAMETER);
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpszTemplateName = nullptr;
    m_hDialogTemplate = nullptr;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
    // Locked here only to reject a bad handle early; template_of locks it again when the template
    // is needed.
    if (!::LockResource(hDialogTemplate)) return platform::fail(ERROR_INVALID_PARAMETER);
    m_hDialogTemplate = hDialogTemplate;
    m_lpszTemplateName = nullptr;
    m_lpDialogTemplate = nullptr;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

// Fills the controls from the members and ends the dialog with -1 if that fails. TRUE asks the
// dialog manager to set the default focus, so an override that sets the focus itself returns
// FALSE.
BOOL CDialog::OnInitDialog() {
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    // If saving fails, the dialog stays open and Fail has moved the focus to the last control
    // prepared, if there was one.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// TRUE means the message is dealt with and must not be dispatched again, since IsDialogMessage has
// already done so where needed. Only keyboard messages for the dialog or its descendants get that
// far; it turns Tab, Enter and Escape into dialog actions.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Control notifications and ids outside the command range stop at the dialog: 0x8003 goes on
    // to the application, IDOK and 0xF000 do not.
    if (nCode != CN_COMMAND || !is_command_id(nID)) return FALSE;
    CWinApp* app = AfxGetApp();
    // The application object is asked only on its own thread, so its handlers do not run on
    // another one.
    return app && app->m_nThreadID == ::GetCurrentThreadId() && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Centres a new top-level dialog unless something else has decided its position. The rectangle is
// taken before and after Default, during which OnInitDialog runs, so a move made there is noticed
// and respected. Default's result is returned unchanged, as it tells the dialog manager whether to
// set the focus.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    namespace dlg = platform::user::dialog;
    RECT before{};
    ::GetWindowRect(m_hWnd, &before);
    const LRESULT result = Default();
    // OnInitDialog may have destroyed the window. Child dialogs and those already visible are not
    // moved.
    if (!::IsWindow(m_hWnd) || (GetStyle() & (WS_VISIBLE | WS_CHILD))) return result;
    RECT after{};
    ::GetWindowRect(m_hWnd, &after);
    if (after.left != before.left || after.top != before.top) return result;
    // A modeless dialog whose owner still takes input stays where its template put it.
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner && ::IsWindowEnabled(owner)) return result;
    RECT over = dlg::screen_rect();
    // A hidden or minimised owner has no useful place to centre over, so the screen rectangle
    // stands in.
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &over);
    // Centring comes first and the correction second, because an owner near the screen's edge
    // could push the centred dialog partly off it.
    const RECT centred = dlg::kept_on_screen(dlg::centred_over(after, over));
    ::SetWindowPos(m_hWnd, nullptr, centred.left, centred.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return result;
}

// With lParam 0, wParam gives the direction: 0 for the next control, 1 for the previous.
// GotoDlgCtrl passes TRUE instead, which makes wParam a window handle.
void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl && pWndCtrl->m_hWnd)
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }

// The low word holds the id and the high word DC_HASDEFID; the result is 0 if there is no default
// button.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

// IDOK and IDCANCEL arrive from Enter and Escape as well as from buttons, so both handlers can run
// in a dialog without such buttons.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()
