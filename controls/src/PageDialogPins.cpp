// Pinning: each pinned control keeps its corners at fixed pixel offsets from anchor points
// that are percentages of the client area, so it moves and stretches with the dialog.
#include <controls/PageDialog.h>

#include <algorithm>
#include <climits>

namespace {

// Percentages of any size, with pixel offsets of any size, give no overflow: the sums are
// made wide and then held to the range of a coordinate.
int ClampToInt(long long nValue)
{
    return static_cast<int>(std::clamp<long long>(nValue, INT_MIN, INT_MAX));
}

// The division truncates toward zero: 50 percent of 301 is 150.
long long AnchorPoint(int nExtent, int nPercent)
{
    return static_cast<long long>(nExtent) * nPercent / 100;
}

CSize OffsetFrom(POINT pt, CSize anchor, int nWidth, int nHeight)
{
    return CSize(ClampToInt(pt.x - AnchorPoint(nWidth, anchor.cx)),
                 ClampToInt(pt.y - AnchorPoint(nHeight, anchor.cy)));
}

CPoint PointFrom(CSize anchor, CSize offset, int nWidth, int nHeight)
{
    return CPoint(ClampToInt(AnchorPoint(nWidth, anchor.cx) + offset.cx),
                  ClampToInt(AnchorPoint(nHeight, anchor.cy) + offset.cy));
}

// Buttons other than plain push and user buttons (the three lowest style bits clear) paint
// beyond what they cover, as a group box around its items does; they must not paint over
// the siblings that move with them.
BOOL IsClippingButton(const CString& strClass, LONG lStyle)
{
    return strClass == "BUTTON" && (lStyle & 7) != 0;
}

// Static texts lay out their text against their own width, so a move or a resize leaves
// stale text unless they are repainted.
BOOL IsTextStatic(const CString& strClass, LONG lStyle)
{
    if (strClass != "STATIC")
        return FALSE;
    const LONG lType = lStyle & SS_TYPEMASK;
    return lType == SS_LEFT || lType == SS_CENTER || lType == SS_RIGHT || (lStyle & SS_CENTERIMAGE) != 0;
}

} // namespace

void CPageDialog::PinControl(HWND hWnd, CSize anchorTL, CSize anchorBR)
{
    // Positions are the dialog's client coordinates, and a batch moves only siblings.
    if (!::IsWindow(m_hWnd) || !::IsWindow(hWnd) || ::GetParent(hWnd) != m_hWnd)
        return;

    CString strClass;
    const int nLength = ::GetClassName(hWnd, strClass.GetBuffer(260), 260);
    strClass.ReleaseBuffer(nLength > 0 ? nLength : 0);
    strClass.MakeUpper();

    const LONG lStyle = ::GetWindowLong(hWnd, GWL_STYLE);
    if (IsClippingButton(strClass, lStyle))
        ::SetWindowLong(hWnd, GWL_STYLE, lStyle | WS_CLIPSIBLINGS);

    PINNED_CONTROL pin = {};
    pin.hWnd = hWnd;
    pin.bWatchHScroll = strClass == "LISTBOX";
    pin.bForceRepaint = IsTextStatic(strClass, lStyle);

    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectControl;
    ::GetWindowRect(hWnd, rectControl);
    ScreenToClient(rectControl);

    if (anchorBR == ANCHOR_NONE)
        anchorBR = anchorTL;
    pin.anchorTL = anchorTL;
    pin.offsetTL = OffsetFrom(rectControl.TopLeft(), anchorTL, rectClient.Width(), rectClient.Height());
    pin.anchorBR = anchorBR;
    pin.offsetBR = OffsetFrom(rectControl.BottomRight(), anchorBR, rectClient.Width(), rectClient.Height());
    m_arrPinned.Add(pin);
}

void CPageDialog::RepositionControls()
{
    InvalidateRect(m_rectGrip, TRUE);
    UpdateGripRect();
    InvalidateRect(m_rectGrip, TRUE);

    CRect rectClient;
    GetClientRect(rectClient);
    const int nWidth = rectClient.Width();
    const int nHeight = rectClient.Height();

    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_arrPinned.GetSize()));
    for (INT_PTR i = 0; i < m_arrPinned.GetSize() && hdwp != NULL; i++)
    {
        PINNED_CONTROL& pin = m_arrPinned[i];
        // A control destroyed since it was pinned would cost the whole batch.
        if (!::IsWindow(pin.hWnd))
            continue;
        CRect rectOld;
        ::GetWindowRect(pin.hWnd, rectOld);
        ScreenToClient(rectOld);
        const CRect rectNew(PointFrom(pin.anchorTL, pin.offsetTL, nWidth, nHeight),
                            PointFrom(pin.anchorBR, pin.offsetBR, nWidth, nHeight));
        if (rectNew.EqualRect(rectOld))
            continue;

        if (pin.bWatchHScroll)
        {
            // A list box scrolled to its right end would show a gap once it grows past it.
            CWnd* pWnd = CWnd::FromHandle(pin.hWnd);
            const int nLimit = pWnd->GetScrollLimit(SB_HORZ);
            const int nGrow = rectNew.Width() - rectOld.Width();
            pin.bForceRepaint = nLimit > 0 && pWnd->GetScrollPos(SB_HORZ) > nLimit - nGrow;
        }

        UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
        if (rectNew.TopLeft() == rectOld.TopLeft())
            nFlags |= SWP_NOMOVE;
        if (rectNew.Size() == rectOld.Size())
            nFlags |= SWP_NOSIZE;
        hdwp = ::DeferWindowPos(hdwp, pin.hWnd, NULL, rectNew.left, rectNew.top, rectNew.Width(),
                                rectNew.Height(), nFlags);
    }
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);

    for (INT_PTR i = 0; i < m_arrPinned.GetSize(); i++)
    {
        const PINNED_CONTROL& pin = m_arrPinned[i];
        if (pin.bForceRepaint && ::IsWindow(pin.hWnd))
        {
            ::InvalidateRect(pin.hWnd, NULL, TRUE);
            ::UpdateWindow(pin.hWnd);
        }
    }
}
