// What a window asks of the rest of the layer: DCs, fonts, icons, timers, message boxes.
#include <platform/afx/CDC.h>
#include <platform/afx/CFont.h>
#include <platform/afx/CMenu.h>
#include <platform/afx/CWinApp.h>
#include <platform/afx/CWnd.h>

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }

void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }

// Each DC taken here stays out until it goes back through ReleaseDC() on the same window.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

// A null pDC yields 0, the value that also stands for a DC that was not released.
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

// A null pFont sends a null handle, which WM_SETFONT takes as the system font. The window does not
// own the font, so the caller keeps it alive while it is in use.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

// The message answers with the previous icon of that size, which the caller may still have to
// destroy.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // Only a null caption is replaced by the application's name; an empty one is kept, and without
    // an application the caption stays null.
    if (!lpszCaption) {
        if (CWinApp* app = AfxGetApp()) lpszCaption = app->m_pszAppName;
    }
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}
