/*
 * Moves data between a dialog and its controls through a CDataExchange that UpdateData creates for
 * one pass. DoDataExchange overrides call DDX functions, which look up controls with PrepareCtrl;
 * Fail throws out of the override, and UpdateData turns that into FALSE.
 */
#include <platform/afx/CDataExchange.h>

#include <cstdio>

#include "afx/data_exchange_failure.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    const HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    // Remembered even when null, so Fail cannot focus a control from an earlier step.
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

void CDataExchange::Fail() {
    // When saving, the control the exchange stopped at gets the focus, so the user sees what
    // to correct.
    if (m_bSaveAndValidate && m_hWndLastControl) ::SetFocus(m_hWndLastControl);
    throw platform::afx::DataExchangeFailure{};
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // UpdateData runs repeatedly over a dialog's life, and only the first pass needs to attach the
    // control.
    if (rControl.m_hWnd) return;
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (!control || !rControl.SubclassWindow(control)) {
        std::fprintf(stderr, "tandro: DDX_Control: control %d cannot be attached\n", nIDC);
        pDX->Fail();
    }
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const platform::afx::DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}
