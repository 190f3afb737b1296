// Dialog data exchange: DoDataExchange binds a window's controls to members, in both
// directions; DDX_Control attaches a control window to a CWnd member by subclassing it.
#pragma once

#include <platform/afx/CWnd.h>

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The control with that id, remembered as the one a failure refers to; null if missing.
    HWND PrepareCtrl(int nIDC);
    // Abandons the exchange: UpdateData returns FALSE.
    [[noreturn]] void Fail();
};

// Subclasses control nIDC into rControl on the first exchange only (while rControl has no
// window). A missing control fails the exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
