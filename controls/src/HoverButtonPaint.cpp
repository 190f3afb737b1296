// CHoverButton's painting: every repaint runs the whole owner-draw sequence.
#include <controls/HoverButton.h>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kFocusInset = 3;
constexpr UINT kCaptionFormat = DT_WORDBREAK | DT_CENTER;

// The face colour's index for a state; the text colour follows it.
BYTE FaceColorIndex(BOOL bHot, BOOL bFocused) {
    if (bHot) return HB_CLR_FACE_HOT;
    return bFocused ? HB_CLR_FACE_FOCUS : HB_CLR_FACE;
}

int Centred(LONG nStart, LONG nEnd, DWORD nSize) {
    return nStart + ((nEnd - nStart) - static_cast<int>(nSize)) / 2;
}

} // namespace

void CHoverButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const UINT nState = lpDIS->itemState;
    const BOOL bSelected = (nState & ODS_SELECTED) ? TRUE : FALSE;
    if (m_bCheckBox) m_bPressed = bSelected || m_bChecked;
    else m_bPressed = bSelected || (m_hMenu && m_bMenuShown);
    m_bFocused = (nState & ODS_FOCUS) ? TRUE : FALSE;
    m_bDisabled = (nState & ODS_DISABLED) ? TRUE : FALSE;

    CRect rcFace = lpDIS->rcItem;
    pDC->SetBkMode(TRANSPARENT);
    if (m_bTransparent) PaintParentBackground(pDC);
    else PaintFace(pDC, &rcFace);
    PaintEdge(pDC, &rcFace);

    CString strText;
    GetWindowText(strText);
    CRect rcText = lpDIS->rcItem;
    const BOOL bHasText = !strText.IsEmpty();
    if (m_Icons[0].hIcon) PaintIcon(pDC, bHasText, &lpDIS->rcItem, &rcText, m_bPressed, m_bDisabled);
    if (m_Bitmaps[0].hBitmap) {
        pDC->SetBkColor(kWhite);
        PaintBitmap(pDC, bHasText, &lpDIS->rcItem, &rcText, m_bPressed, m_bDisabled);
    }
    if (bHasText) PaintCaption(pDC, strText, &lpDIS->rcItem, &rcText, m_bPressed, m_bDisabled);

    if ((!m_bFlat || m_bFlatFocus) && m_bFocused) {
        CRect rcFocus = rcFace;
        rcFocus.DeflateRect(kFocusInset, kFocusInset);
        pDC->DrawFocusRect(&rcFocus);
    }
}

DWORD CHoverButton::PaintFace(CDC* pDC, CRect* pRect) {
    if (!m_bFlat && (m_bFocused || m_bDefault)) {
        CBrush brFrame(kBlack);
        pDC->FrameRect(pRect, &brFrame);
        pRect->DeflateRect(1, 1);
    }
    CBrush brFace(m_crColors[FaceColorIndex(m_bHover || m_bPressed, m_bFocused)]);
    pDC->FillRect(pRect, &brFace);
    return 0;
}

DWORD CHoverButton::PaintEdge(CDC* pDC, CRect* pRect) {
    if (m_bPressed) {
        if (!m_bFlat) {
            CBrush brShadow(GetSysColor(COLOR_BTNSHADOW));
            pDC->FrameRect(pRect, &brShadow);
        } else if (m_bDrawBorder) {
            pDC->Draw3dRect(pRect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        return 0;
    }
    if (m_bFlat) {
        if (m_bHover && m_bDrawBorder)
            pDC->Draw3dRect(pRect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        return 0;
    }
    // The raised 3-D edge, four solid one-pixel polylines (each leaves out its last point).
    const LONG L = pRect->left, T = pRect->top, R = pRect->right, B = pRect->bottom;
    const struct {
        int nColor;
        POINT pts[3];
    } lines[] = {
        {COLOR_BTNHIGHLIGHT, {{L, B - 1}, {L, T}, {R, T}}},
        {COLOR_3DLIGHT, {{L + 1, B - 1}, {L + 1, T + 1}, {R, T + 1}}},
        {COLOR_3DDKSHADOW, {{L, B - 1}, {R - 1, B - 1}, {R - 1, T - 1}}},
        {COLOR_BTNSHADOW, {{L + 1, B - 2}, {R - 2, B - 2}, {R - 2, T}}},
    };
    for (const auto& line : lines) {
        CPen pen(PS_SOLID, 1, GetSysColor(line.nColor));
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Polyline(line.pts, 3);
        pDC->SelectObject(pOldPen);
    }
    return 0;
}

void CHoverButton::PlaceImage(BOOL bHasText, RECT* pItemRect, CRect* pTextRect, BOOL bPressed, DWORD cx,
                              DWORD cy, CRect* pImageRect) {
    *pImageRect = *pItemRect;
    CRect& rcImage = *pImageRect;
    switch (m_nImageAlign) {
    case HB_IMAGE_LEFT:
        if (bHasText) {
            rcImage.left += m_cxImageMargin;
            pTextRect->left += static_cast<LONG>(cx) + m_cxImageMargin;
        } else {
            rcImage.left = Centred(rcImage.left, rcImage.right, cx);
        }
        rcImage.top = Centred(rcImage.top, rcImage.bottom, cy);
        break;
    case HB_IMAGE_TOP:
        rcImage.left = Centred(rcImage.left, rcImage.right, cx);
        if (bHasText) {
            // Absolute: a button's item rectangle starts at 0.
            rcImage.top = m_cyImageMargin;
            pTextRect->top += static_cast<LONG>(cy);
        } else {
            rcImage.top = Centred(rcImage.top, rcImage.bottom, cy);
        }
        break;
    case HB_IMAGE_RIGHT:
        if (bHasText) {
            CRect rcClient;
            GetClientRect(&rcClient);
            pTextRect->right = pTextRect->Width() - m_cxImageMargin - static_cast<LONG>(cx);
            pTextRect->left = m_cxImageMargin;
            rcImage.left = rcClient.right - m_cxImageMargin - static_cast<LONG>(cx);
            rcImage.top = Centred(rcImage.top, rcImage.bottom, cy);
        } else {
            rcImage.left = Centred(rcImage.left, rcImage.right, cx);
        }
        break;
    default:
        break;
    }
    if (bPressed && !m_bCheckBox) rcImage.OffsetRect(m_ptPressedShift);
}

void CHoverButton::PaintIcon(CDC* pDC, BOOL bHasText, RECT* pItemRect, CRect* pTextRect, BOOL bPressed,
                             BOOL bDisabled) {
    const BOOL bHot = bPressed || (!m_bCheckBox && m_bHover);
    const HB_ICON_SLOT& slot = (!bHot && m_Icons[1].hIcon) ? m_Icons[1] : m_Icons[0];
    CRect rcImage;
    PlaceImage(bHasText, pItemRect, pTextRect, bPressed, slot.cx, slot.cy, &rcImage);
    DrawStateA(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(slot.hIcon), 0, rcImage.left,
               rcImage.top, rcImage.Width(), rcImage.Height(), DST_ICON | (bDisabled ? DSS_DISABLED : 0));
}

void CHoverButton::PaintBitmap(CDC* pDC, BOOL bHasText, RECT* pItemRect, CRect* pTextRect, BOOL bPressed,
                               BOOL bDisabled) {
    const BOOL bHot = bPressed || (!m_bCheckBox && m_bHover);
    const HB_BITMAP_SLOT& slot = (!bHot && m_Bitmaps[1].hBitmap) ? m_Bitmaps[1] : m_Bitmaps[0];
    CRect rcImage;
    PlaceImage(bHasText, pItemRect, pTextRect, bPressed, slot.cx, slot.cy, &rcImage);
    const int cx = static_cast<int>(slot.cx);
    const int cy = static_cast<int>(slot.cy);

    CDC dcImage;
    CDC dcMask;
    dcImage.CreateCompatibleDC(pDC);
    dcMask.CreateCompatibleDC(nullptr);
    const HGDIOBJ hOldImage = dcImage.SelectObject(static_cast<HGDIOBJ>(slot.hBitmap));
    const HGDIOBJ hOldMask = dcMask.SelectObject(static_cast<HGDIOBJ>(slot.hMask));

    if (bDisabled && m_bShowDisabledBitmap) {
        // The image on white, so its transparent area stays blank in the embossed copy.
        CBitmap bmpTemp;
        bmpTemp.CreateCompatibleBitmap(pDC, cx, cy);
        {
            CDC dcTemp;
            dcTemp.CreateCompatibleDC(pDC);
            const HGDIOBJ hOldTemp = dcTemp.SelectObject(static_cast<HGDIOBJ>(bmpTemp.m_hObject));
            dcTemp.FillSolidRect(0, 0, cx, cy, kWhite);
            const COLORREF crOldBk = dcTemp.SetBkColor(kWhite);
            dcTemp.BitBlt(0, 0, cx, cy, &dcMask, 0, 0, SRCAND);
            dcTemp.BitBlt(0, 0, cx, cy, &dcImage, 0, 0, SRCPAINT);
            dcTemp.SetBkColor(crOldBk);
            dcTemp.SelectObject(hOldTemp);
        }
        pDC->DrawState(CPoint(rcImage.left, rcImage.top), CSize(cx, cy), static_cast<HBITMAP>(bmpTemp),
                       DST_BITMAP | DSS_DISABLED);
    } else {
        pDC->BitBlt(rcImage.left, rcImage.top, cx, cy, &dcMask, 0, 0, SRCAND);
        pDC->BitBlt(rcImage.left, rcImage.top, cx, cy, &dcImage, 0, 0, SRCPAINT);
    }

    dcMask.SelectObject(hOldMask);
    dcImage.SelectObject(hOldImage);
}

void CHoverButton::PaintCaption(CDC* pDC, LPCTSTR lpszText, RECT*, CRect* pTextRect, BOOL, BOOL) {
    // The paint state decides, not the arguments: derived buttons call this as it is.
    if (m_bPressed && !m_bCheckBox) pTextRect->OffsetRect(m_ptPressedShift);
    const CRect rcFrame = *pTextRect;
    pDC->DrawText(lpszText, -1, pTextRect, kCaptionFormat | DT_CALCRECT);
    pTextRect->OffsetRect((rcFrame.Width() - pTextRect->Width()) / 2, (rcFrame.Height() - pTextRect->Height()) / 2);
    pDC->SetBkMode(TRANSPARENT);
    if (m_bDisabled) {
        pTextRect->OffsetRect(1, 1);
        pDC->SetTextColor(GetSysColor(COLOR_3DHILIGHT));
        pDC->DrawText(lpszText, -1, pTextRect, kCaptionFormat);
        pTextRect->OffsetRect(-1, -1);
        pDC->SetTextColor(GetSysColor(COLOR_3DSHADOW));
        pDC->DrawText(lpszText, -1, pTextRect, kCaptionFormat);
        return;
    }
    const BYTE nFace = FaceColorIndex(m_bHover || m_bPressed, m_bFocused);
    pDC->SetTextColor(m_crColors[nFace + 1]);
    pDC->SetBkColor(m_crColors[nFace]);
    pDC->DrawText(lpszText, -1, pTextRect, kCaptionFormat);
}
