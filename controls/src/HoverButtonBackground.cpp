// CHoverButton's transparent mode: the parent's pixels under the button, captured once and
// copied at every paint.
#include <controls/HoverButton.h>

void CHoverButton::ReleaseBackground() {
    // m_pbmpOldBk is a temporary wrapper that may be gone by now, so it is not selected back:
    // deleting the DC is what frees m_bmpBk from it.
    if (m_dcBk.GetSafeHdc()) m_dcBk.DeleteDC();
    m_bmpBk.DeleteObject();
    m_pbmpOldBk = nullptr;
}

void CHoverButton::CaptureBackground(CDC* pDC) {
    CWnd* pParent = GetParent();
    if (!pParent) return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    pParent->ScreenToClient(&rcWindow);
    if (!m_dcBk.CreateCompatibleDC(pDC)) return;
    m_bmpBk.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height());
    m_pbmpOldBk = m_dcBk.SelectObject(&m_bmpBk);
    m_dcBk.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), pDC, rcWindow.left, rcWindow.top, SRCCOPY);
}

void CHoverButton::UseParentBackground(BOOL bRepaint) {
    m_bTransparent = TRUE;
    ReleaseBackground();
    Repaint(bRepaint);
}

DWORD CHoverButton::CaptureParentBackground(CDC* pDC) {
    if (!m_bTransparent || !pDC) return HB_ERR_PARAM;
    ReleaseBackground();
    CaptureBackground(pDC);
    return HB_OK;
}

void CHoverButton::PaintParentBackground(CDC* pDC) {
    CWnd* pParent = GetParent();
    if (!pParent) return;
    CClientDC dcParent(pParent);
    if (!m_dcBk.GetSafeHdc()) CaptureBackground(&dcParent);
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &m_dcBk, 0, 0, SRCCOPY);
}
