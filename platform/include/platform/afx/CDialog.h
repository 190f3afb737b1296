// CDialog: a dialog from a template, modal (DoModal) or modeless (Create). The object is
// attached as soon as the window exists, so its message map sees WM_SETFONT, WM_INITDIALOG
// and everything after.
#pragma once

#include <platform/afx/CWnd.h>
#include <platform/win32/dialog.h>

namespace platform::user::dialog {
struct DialogTemplate;
}

class CDialog : public CWnd {
public:
    // Modeless, or modal after InitModalIndirect.
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Modeless creation; OnInitDialog runs inside. pParentWnd NULL means the main window. The
    // dialog is visible only if its template says WS_VISIBLE.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
    using CWnd::Create;

    // Modal: the owner (m_pParentWnd, else the main window's top-level window) is disabled,
    // the dialog created and run by the class library's loop until EndDialog; then hidden,
    // the owner enabled and activated, the window destroyed. -1 if it could not be created.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual int DoModal();

    // Ends the modal loop if one runs; ::EndDialog then hides the window (a modeless dialog
    // stays until destroyed).
    void EndDialog(int nResult);

    // UpdateData(FALSE), so DoDataExchange attaches its controls; TRUE sets the focus on the
    // first tab stop.
    virtual BOOL OnInitDialog();
    // Runs IsDialogMessage for keyboard messages of the dialog and its descendants.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands nobody in the dialog handles go on to the application object.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    HGLOBAL m_hDialogTemplate = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    HWND m_hWndTop = nullptr;

protected:
    // OK: UpdateData(TRUE), then EndDialog(IDOK) if that succeeded. Cancel: EndDialog(IDCANCEL).
    virtual void OnOK();
    virtual void OnCancel();

    // The class library's modal loop: shows a hidden dialog once the queue is idle and sends
    // WM_KICKIDLE while idle. Returns the result EndModalLoop gave, -1 on WM_QUIT (posted
    // again for the loop outside).
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // WM_INITDIALOG: a hidden top-level dialog that OnInitDialog neither showed nor moved is
    // centred over its owner, or the screen.
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    int m_nModalResult = -1;
    BOOL m_bContinueModal = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(const platform::user::dialog::DialogTemplate& dialogTemplate, HWND hWndParent,
                            HINSTANCE hInstance);
};

// RunModalLoop's flags.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

// A message box captioned with the application's name, owned by the main window's active
// popup (or nothing); OK, OK/Cancel, Yes/No and Yes/No/Cancel boxes without an icon get the
// exclamation icon.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string resource nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
