// The size grip: a square in the bottom-right corner that sizes the dialog like the corner of
// a sizing frame.
#include <controls/PageDialog.h>

void CPageDialog::UpdateGripRect()
{
    GetClientRect(m_rectGrip);
    m_rectGrip.left = m_rectGrip.right - m_sizeGrip.cx;
    m_rectGrip.top = m_rectGrip.bottom - m_sizeGrip.cy;
}

void CPageDialog::SetGripVisible(BOOL bVisible)
{
    if (bVisible == m_bGripVisible)
        return;
    m_bGripVisible = bVisible;
    InvalidateRect(m_rectGrip, TRUE);
}

UINT CPageDialog::OnNcHitTest(CPoint point)
{
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    // A grip larger than a small client area reaches past its top-left corner; only the part
    // inside the client area sizes.
    if (m_bGripVisible && m_rectGrip.PtInRect(ptClient) && ptClient.x >= 0 && ptClient.y >= 0)
        return HTBOTTOMRIGHT;
    return static_cast<UINT>(Default());
}

void CPageDialog::OnPaint()
{
    CPaintDC dc(this);
    // A maximized window cannot be sized, so it shows no grip.
    if (m_bGripVisible && !IsZoomed())
        dc.DrawFrameControl(m_rectGrip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}
