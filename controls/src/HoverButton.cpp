// CHoverButton: construction, the options and the images.
#include <controls/HoverButton.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int kMaxLink = MAX_PATH - 1;

// Press styles: the offset of image and text while pressed.
constexpr POINT kPressShifts[] = {{1, 1}, {0, 2}};

LPCSTR ResourceName(UINT nID) { return MAKEINTRESOURCEA(nID); }

BOOL IsAutoImage(INT_PTR nValue) { return nValue == HB_AUTO_GRAY || nValue == HB_AUTO_DARK; }

// An icon's size is twice its hot spot. FALSE when the icon does not answer.
BOOL QueryIcon(HB_ICON_SLOT& slot) {
    ICONINFO info{};
    if (!slot.hIcon || !GetIconInfo(slot.hIcon, &info)) return FALSE;
    slot.cx = 2 * info.xHotspot;
    slot.cy = 2 * info.yHotspot;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return TRUE;
}

BOOL QueryBitmap(HB_BITMAP_SLOT& slot) {
    BITMAP bm{};
    if (!slot.hBitmap || !GetObjectA(slot.hBitmap, sizeof bm, &bm)) return FALSE;
    slot.cx = static_cast<DWORD>(bm.bmWidth);
    slot.cy = static_cast<DWORD>(bm.bmHeight);
    return TRUE;
}

} // namespace

CHoverButton::CHoverButton()
    : m_bShowDisabledBitmap(TRUE),
      m_cxImageMargin(3),
      m_cyImageMargin(3),
      m_ptPressedShift{1, 1},
      m_bFlat(TRUE),
      m_bHover(FALSE),
      m_bTransparent(FALSE),
      m_bPressed(FALSE),
      m_bFocused(FALSE),
      m_bDisabled(FALSE),
      m_bDefault(FALSE),
      m_bCheckBox(FALSE),
      m_nImageAlign(HB_IMAGE_LEFT),
      m_bDrawBorder(TRUE),
      m_bFlatFocus(FALSE),
      m_crColors{},
      m_hMenuOwner(nullptr),
      m_bMenuShown(FALSE),
      m_hMenu(nullptr),
      m_hCursor(nullptr),
      m_pbmpOldBk(nullptr),
      m_bTrackInactive(TRUE),
      m_bChecked(FALSE),
      m_dwToolTipStyle(0),
      m_szLink{},
      m_Icons{},
      m_Bitmaps{},
      m_MenuNotify{},
      m_Sounds{} {
    FreeImages(FALSE);
    SetPressStyle(HB_PRESS_SHIFT, FALSE);
    ResetColors(FALSE);
    SetLink(nullptr);
}

CHoverButton::~CHoverButton() {
    ReleaseBackground();
    FreeImages(TRUE);
    if (m_hCursor) DestroyCursor(m_hCursor);
    if (m_hMenu) DestroyMenu(m_hMenu);
}

void CHoverButton::Repaint(BOOL bRepaint) {
    if (bRepaint && m_hWnd) InvalidateRect(nullptr, TRUE);
}

void CHoverButton::FreeImages(BOOL bDestroy) {
    if (bDestroy) {
        for (HB_ICON_SLOT& slot : m_Icons)
            if (slot.hIcon) DestroyIcon(slot.hIcon);
        for (HB_BITMAP_SLOT& slot : m_Bitmaps) {
            if (slot.hBitmap) DeleteObject(slot.hBitmap);
            if (slot.hMask) DeleteObject(slot.hMask);
        }
    }
    for (HB_ICON_SLOT& slot : m_Icons) slot = HB_ICON_SLOT{};
    for (HB_BITMAP_SLOT& slot : m_Bitmaps) slot = HB_BITMAP_SLOT{};
}

DWORD CHoverButton::SetIconPair(HICON hIconHot, HICON hIconNormal) {
    FreeImages(TRUE);
    if (!hIconHot) {
        Repaint();
        return HB_OK;
    }
    m_Icons[0].hIcon = hIconHot;
    const auto nSpecial = reinterpret_cast<INT_PTR>(hIconNormal);
    if (!QueryIcon(m_Icons[0])) {
        // The normal icon was handed over too; it must not outlive the failure.
        if (hIconNormal && !IsAutoImage(nSpecial)) DestroyIcon(hIconNormal);
        FreeImages(TRUE);
        return HB_ERR_RESOURCE;
    }
    if (hIconNormal) {
        if (nSpecial == HB_AUTO_DARK) hIconNormal = MakeDarkIcon(hIconHot);
        else if (nSpecial == HB_AUTO_GRAY) hIconNormal = MakeGrayIcon(hIconHot);
        m_Icons[1].hIcon = hIconNormal;
        if (!QueryIcon(m_Icons[1])) {
            FreeImages(TRUE);
            return HB_ERR_RESOURCE;
        }
    }
    Repaint();
    return HB_OK;
}

DWORD CHoverButton::SetIconPair(UINT nIconHot, int cxHot, int cyHot, UINT nIconNormal, int cxNormal,
                                int cyNormal) {
    const HINSTANCE hModule = AfxFindResourceHandle(ResourceName(nIconHot), RT_GROUP_ICON);
    const auto hIconHot = static_cast<HICON>(
        LoadImageA(hModule, ResourceName(nIconHot), IMAGE_ICON, cxHot, cyHot, LR_DEFAULTCOLOR));
    const auto nNormal = static_cast<INT_PTR>(static_cast<int>(nIconNormal));
    HICON hIconNormal = nullptr;
    if (IsAutoImage(nNormal)) {
        hIconNormal = reinterpret_cast<HICON>(nNormal);
    } else if (nIconNormal != 0) {
        hIconNormal = static_cast<HICON>(
            LoadImageA(hModule, ResourceName(nIconNormal), IMAGE_ICON, cxNormal, cyNormal, LR_DEFAULTCOLOR));
    }
    // A normal icon loaded for a hot one that failed is the button's to free.
    if (!hIconHot && hIconNormal && !IsAutoImage(nNormal)) DestroyIcon(hIconNormal);
    return SetIconPair(hIconHot, hIconHot ? hIconNormal : nullptr);
}

DWORD CHoverButton::SetIconPair(UINT nIconHot, UINT nIconNormal) {
    return SetIconPair(nIconHot, 0, 0, nIconNormal, 0, 0);
}

DWORD CHoverButton::SetBitmapPair(HBITMAP hBitmapHot, COLORREF crTransHot, HBITMAP hBitmapNormal,
                                  COLORREF crTransNormal) {
    FreeImages(TRUE);
    if (!hBitmapHot) {
        Repaint();
        return HB_OK;
    }
    HB_BITMAP_SLOT& hot = m_Bitmaps[0];
    hot.hBitmap = hBitmapHot;
    hot.crTransparent = crTransHot;
    const auto nSpecial = reinterpret_cast<INT_PTR>(hBitmapNormal);
    if (!QueryBitmap(hot)) {
        // The normal bitmap was handed over too; it must not outlive the failure.
        if (hBitmapNormal && !IsAutoImage(nSpecial)) DeleteObject(hBitmapNormal);
        FreeImages(TRUE);
        return HB_ERR_RESOURCE;
    }
    // The copies come first: the mask turns the hot bitmap's transparent pixels black.
    if (IsAutoImage(nSpecial)) {
        hBitmapNormal = nSpecial == HB_AUTO_DARK ? MakeDarkBitmap(hBitmapHot, hot.cx, hot.cy, crTransHot)
                                                 : MakeGrayBitmap(hBitmapHot, hot.cx, hot.cy, crTransHot);
        crTransNormal = crTransHot;
    }
    hot.hMask = MakeMaskBitmap(hBitmapHot, hot.cx, hot.cy, crTransHot);
    if (!hot.hMask) {
        if (hBitmapNormal) DeleteObject(hBitmapNormal);
        FreeImages(TRUE);
        return HB_ERR_MASK;
    }
    if (hBitmapNormal) {
        HB_BITMAP_SLOT& normal = m_Bitmaps[1];
        normal.hBitmap = hBitmapNormal;
        normal.crTransparent = crTransNormal;
        if (!QueryBitmap(normal)) {
            FreeImages(TRUE);
            return HB_ERR_RESOURCE;
        }
        normal.hMask = MakeMaskBitmap(hBitmapNormal, normal.cx, normal.cy, crTransNormal);
        if (!normal.hMask) {
            FreeImages(TRUE);
            return HB_ERR_MASK;
        }
    }
    Repaint();
    return HB_OK;
}

DWORD CHoverButton::SetBitmapPair(UINT nBitmapHot, COLORREF crTransHot, UINT nBitmapNormal,
                                  COLORREF crTransNormal) {
    const HINSTANCE hModule = AfxFindResourceHandle(ResourceName(nBitmapHot), RT_BITMAP);
    const auto hBitmapHot = static_cast<HBITMAP>(
        LoadImageA(hModule, ResourceName(nBitmapHot), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    const auto nNormal = static_cast<INT_PTR>(static_cast<int>(nBitmapNormal));
    HBITMAP hBitmapNormal = nullptr;
    if (IsAutoImage(nNormal)) {
        hBitmapNormal = reinterpret_cast<HBITMAP>(nNormal);
    } else if (nBitmapNormal != 0) {
        hBitmapNormal = static_cast<HBITMAP>(
            LoadImageA(hModule, ResourceName(nBitmapNormal), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    }
    if (!hBitmapHot && hBitmapNormal && !IsAutoImage(nNormal)) DeleteObject(hBitmapNormal);
    return SetBitmapPair(hBitmapHot, crTransHot, hBitmapHot ? hBitmapNormal : nullptr, crTransNormal);
}

DWORD CHoverButton::SetFlatLook(BOOL bFlat, BOOL bRepaint) {
    m_bFlat = bFlat;
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::SetBorderVisible(BOOL bDraw, BOOL bRepaint) {
    m_bDrawBorder = bDraw;
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::SetFlatFocusRect(BOOL bDraw, BOOL bRepaint) {
    m_bFlatFocus = bDraw;
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::SetTrackInactive(BOOL bTrack) {
    m_bTrackInactive = bTrack;
    return HB_OK;
}

DWORD CHoverButton::SetImageAlign(BYTE nAlign, BOOL bRepaint) {
    if (nAlign > 3) return HB_ERR_ALIGN;
    m_nImageAlign = nAlign;
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::SetPressStyle(BYTE nStyle, BOOL bRepaint) {
    if (nStyle >= std::size(kPressShifts)) return HB_ERR_STYLE;
    m_ptPressedShift = kPressShifts[nStyle];
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::SetChecked(BOOL bChecked, BOOL bRepaint) {
    if (m_bCheckBox) {
        m_bChecked = bChecked ? TRUE : FALSE;
        Repaint(bRepaint);
    }
    return HB_OK;
}

BOOL CHoverButton::IsChecked() const { return m_bChecked; }

BOOL CHoverButton::IsDefaultButton() const { return m_bDefault; }

DWORD CHoverButton::ResetColors(BOOL bRepaint) {
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF crText = GetSysColor(COLOR_BTNTEXT);
    m_crColors[HB_CLR_FACE_HOT] = m_crColors[HB_CLR_FACE] = m_crColors[HB_CLR_FACE_FOCUS] = crFace;
    m_crColors[HB_CLR_TEXT_HOT] = m_crColors[HB_CLR_TEXT] = m_crColors[HB_CLR_TEXT_FOCUS] = crText;
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::SetStateColor(BYTE nIndex, COLORREF cr, BOOL bRepaint) {
    if (nIndex >= HB_CLR_COUNT) return HB_ERR_INDEX;
    m_crColors[nIndex] = cr;
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::GetStateColor(BYTE nIndex, COLORREF* pcr) const {
    if (nIndex >= HB_CLR_COUNT) return HB_ERR_INDEX;
    if (!pcr) return HB_ERR_PARAM;
    *pcr = m_crColors[nIndex];
    return HB_OK;
}

DWORD CHoverButton::ShiftStateColor(BYTE nIndex, short nShift, BOOL bRepaint) {
    if (nIndex >= HB_CLR_COUNT) return HB_ERR_INDEX;
    if (nShift < -255 || nShift > 255) return HB_ERR_PARAM;
    const COLORREF cr = m_crColors[nIndex];
    const int channels[] = {GetRValue(cr), GetGValue(cr), GetBValue(cr)};
    // Each channel allows the shift or what keeps it inside 0..255; the smallest move wins.
    int nUsed = nShift;
    for (const int c : channels) {
        if (nShift > 0 && c + nShift > 255) nUsed = std::min(nUsed, 255 - c);
        if (nShift <= 0 && c + nShift < 0) nUsed = std::max(nUsed, -c);
    }
    m_crColors[nIndex] = RGB(channels[0] + nUsed, channels[1] + nUsed, channels[2] + nUsed);
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::SetHoverCursor(UINT nCursorID, BOOL bRepaint) {
    if (m_hCursor) DestroyCursor(m_hCursor);
    m_hCursor = nullptr;
    if (nCursorID == 0) return HB_OK;
    const HINSTANCE hModule = AfxFindResourceHandle(ResourceName(nCursorID), RT_GROUP_CURSOR);
    m_hCursor = static_cast<HCURSOR>(
        LoadImageA(hModule, ResourceName(nCursorID), IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR));
    Repaint(bRepaint);
    return m_hCursor ? HB_OK : HB_ERR_RESOURCE;
}

DWORD CHoverButton::SetLink(LPCTSTR lpszTarget) {
    m_szLink[0] = '\0';
    if (lpszTarget) {
        std::strncpy(m_szLink, lpszTarget, kMaxLink);
        m_szLink[kMaxLink] = '\0';
    }
    return HB_OK;
}

DWORD CHoverButton::SetDropMenu(UINT nMenuID, HWND hOwner, BOOL bRepaint) {
    if (m_hMenu) {
        DestroyMenu(m_hMenu);
        m_hMenu = nullptr;
        m_hMenuOwner = nullptr;
        m_bMenuShown = FALSE;
    }
    if (nMenuID != 0) {
        const HINSTANCE hModule = AfxFindResourceHandle(ResourceName(nMenuID), RT_MENU);
        m_hMenu = LoadMenuA(hModule, ResourceName(nMenuID));
        m_hMenuOwner = hOwner;
        if (!m_hMenu) return HB_ERR_RESOURCE;
    }
    Repaint(bRepaint);
    return HB_OK;
}

DWORD CHoverButton::SetMenuNotify(HWND hWnd, UINT nMessage, LPARAM lParam) {
    m_MenuNotify = HB_MENU_NOTIFY{hWnd, nMessage, lParam};
    return HB_OK;
}

DWORD CHoverButton::SetSound(LPCTSTR lpszSound, HMODULE hModule, BOOL bOnClick, BOOL bAsync) {
    HB_SOUND_SLOT& slot = m_Sounds[bOnClick ? 1 : 0];
    slot = HB_SOUND_SLOT{};
    if (!lpszSound) return HB_OK;
    slot.hModule = hModule;
    slot.dwFlags = SND_NODEFAULT | SND_NOWAIT | (bAsync ? SND_ASYNC : 0);
    if (hModule) {
        slot.pszSound = lpszSound;
        slot.dwFlags |= SND_RESOURCE;
    } else {
        std::strncpy(slot.szName, lpszSound, sizeof slot.szName - 1);
        slot.pszSound = slot.szName;
        slot.dwFlags |= SND_FILENAME;
    }
    return HB_OK;
}

void CHoverButton::FitToImage() {
    DWORD cx = 0;
    DWORD cy = 0;
    if (m_Icons[0].hIcon) {
        cx = m_Icons[0].cx;
        cy = m_Icons[0].cy;
    } else if (m_Bitmaps[0].hBitmap) {
        cx = m_Bitmaps[0].cx;
        cy = m_Bitmaps[0].cy;
    } else {
        return;
    }
    m_cxImageMargin = 0;
    m_cyImageMargin = 0;
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, static_cast<int>(cx), static_cast<int>(cy),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}
