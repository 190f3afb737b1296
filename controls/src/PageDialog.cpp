#include <controls/PageDialog.h>

const CSize ANCHOR_NW(0, 0);
const CSize ANCHOR_N(50, 0);
const CSize ANCHOR_NE(100, 0);
const CSize ANCHOR_W(0, 50);
const CSize ANCHOR_CENTER(50, 50);
const CSize ANCHOR_E(100, 50);
const CSize ANCHOR_SW(0, 100);
const CSize ANCHOR_S(50, 100);
const CSize ANCHOR_SE(100, 100);
const CSize ANCHOR_NONE(-1, -1);

CPageDialog::CPageDialog() {}

CPageDialog::CPageDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CPageDialog::CPageDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CDialog(lpszTemplateName, pParentWnd)
{
}

BEGIN_MESSAGE_MAP(CPageDialog, CDialog)
    ON_WM_NCHITTEST()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CPageDialog::SetMinimumTrackSize(const CSize& size)
{
    m_sizeMinTrack = size;
    m_bMinTrack = TRUE;
}

void CPageDialog::ClearMinimumTrackSize() { m_bMinTrack = FALSE; }

void CPageDialog::SetMaximumTrackSize(const CSize& size)
{
    m_sizeMaxTrack = size;
    m_bMaxTrack = TRUE;
}

void CPageDialog::ClearMaximumTrackSize() { m_bMaxTrack = FALSE; }

void CPageDialog::SetZoomedRect(const CRect& rect)
{
    m_ptZoomedPos = CPoint(rect.left, rect.top);
    m_sizeZoomed = CSize(rect.right - rect.left, rect.bottom - rect.top);
    m_bZoomedRect = TRUE;
}

void CPageDialog::ClearZoomedRect() { m_bZoomedRect = FALSE; }

BOOL CPageDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateGripRect();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    m_sizeMinTrack = rectWindow.Size();
    m_bLayoutReady = TRUE;
    return TRUE;
}

void CPageDialog::OnSize(UINT nType, int /*cx*/, int /*cy*/)
{
    Default();
    // Sent to popups when another window is maximized or restored: this one kept its size.
    if (nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE)
        return;
    if (m_bLayoutReady)
        RepositionControls();
}

void CPageDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (!m_bLayoutReady)
        return;
    if (m_bMinTrack)
        lpMMI->ptMinTrackSize = CPoint(m_sizeMinTrack.cx, m_sizeMinTrack.cy);
    if (m_bMaxTrack)
        lpMMI->ptMaxTrackSize = CPoint(m_sizeMaxTrack.cx, m_sizeMaxTrack.cy);
    if (m_bZoomedRect)
    {
        lpMMI->ptMaxPosition = m_ptZoomedPos;
        lpMMI->ptMaxSize = CPoint(m_sizeZoomed.cx, m_sizeZoomed.cy);
    }
}

void CPageDialog::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_bPersist)
        StorePlacement();
    m_arrPinned.RemoveAll();
}
