// CHoverButton: an owner-drawn push button with a hot look while the mouse is over it (flat
// mode), a pair of icons or transparent bitmaps, six state colours, a tooltip, its own cursor,
// a drop menu, a link opened on click, hover and click sounds, check-box and default-button
// behaviour, and a transparent mode that shows the parent's background. It turns any button
// control it is attached to into an owner-drawn one.
//
// The button owns every icon, bitmap, mask, cursor and menu handed to it. Setters report
// through the HB_* result codes; a failed image pair leaves no image at all.
#pragma once

#include <platform/afx.h>
#include <platform/win32.h>

// Result codes of the setters.
constexpr DWORD HB_OK = 0;
constexpr DWORD HB_ERR_RESOURCE = 1;  // an icon, bitmap, cursor or menu failed to load or answer
constexpr DWORD HB_ERR_MASK = 2;      // a transparency mask could not be made
constexpr DWORD HB_ERR_INDEX = 3;     // colour index 6 or more
constexpr DWORD HB_ERR_ALIGN = 4;     // alignment above 3
constexpr DWORD HB_ERR_PARAM = 5;     // shift out of range, or capture without transparency or DC
constexpr DWORD HB_ERR_STYLE = 6;     // press style other than 0 or 1

// Indices of the state colours.
constexpr BYTE HB_CLR_FACE_HOT = 0;
constexpr BYTE HB_CLR_TEXT_HOT = 1;
constexpr BYTE HB_CLR_FACE = 2;
constexpr BYTE HB_CLR_TEXT = 3;
constexpr BYTE HB_CLR_FACE_FOCUS = 4;
constexpr BYTE HB_CLR_TEXT_FOCUS = 5;
constexpr int HB_CLR_COUNT = 6;

// Image placement relative to the text; 3 leaves the image at the top-left corner.
constexpr BYTE HB_IMAGE_LEFT = 0;
constexpr BYTE HB_IMAGE_TOP = 1;
constexpr BYTE HB_IMAGE_RIGHT = 2;

// How image and text move while pressed.
constexpr BYTE HB_PRESS_SHIFT = 0;  // by (1, 1)
constexpr BYTE HB_PRESS_DOWN = 1;   // by (0, 2)

// The normal image of a pair made from the hot one, passed where an HICON, an HBITMAP or a
// resource id is expected: (HICON)HB_AUTO_GRAY, or HB_AUTO_GRAY as the id.
constexpr INT_PTR HB_AUTO_GRAY = -2;
constexpr INT_PTR HB_AUTO_DARK = -3;

struct HB_ICON_SLOT {
    HICON hIcon;
    DWORD cx;
    DWORD cy;
};

struct HB_BITMAP_SLOT {
    HBITMAP hBitmap;
    DWORD cx;
    DWORD cy;
    HBITMAP hMask;  // 1 where the image has crTransparent; those image pixels are black
    COLORREF crTransparent;
};

struct HB_MENU_NOTIFY {
    HWND hWnd;  // NULL: no notification
    UINT nMessage;
    LPARAM lParam;
};

struct HB_SOUND_SLOT {
    char szName[MAX_PATH];  // a copy of a file name
    LPCSTR pszSound;        // NULL: no sound; szName or the caller's resource name
    HMODULE hModule;        // NULL for a file
    DWORD dwFlags;          // for PlaySoundA
};

class CHoverButton : public CButton {
public:
    CHoverButton();
    ~CHoverButton() override;

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    // The paint steps of DrawItem, in this order; derived buttons replace the first two and
    // read the paint state (m_bPressed, m_bFocused, m_bDisabled, m_bHover) DrawItem sets.
    virtual DWORD PaintFace(CDC* pDC, CRect* pRect);
    virtual DWORD PaintEdge(CDC* pDC, CRect* pRect);
    virtual void PaintIcon(CDC* pDC, BOOL bHasText, RECT* pItemRect, CRect* pTextRect, BOOL bPressed,
                           BOOL bDisabled);
    virtual void PaintBitmap(CDC* pDC, BOOL bHasText, RECT* pItemRect, CRect* pTextRect, BOOL bPressed,
                             BOOL bDisabled);
    virtual void PaintCaption(CDC* pDC, LPCTSTR lpszText, RECT* pItemRect, CRect* pTextRect, BOOL bPressed,
                              BOOL bDisabled);

public:
    // Images. The button takes ownership of the handles, also when it fails.
    DWORD SetIconPair(HICON hIconHot, HICON hIconNormal);
    DWORD SetIconPair(UINT nIconHot, int cxHot, int cyHot, UINT nIconNormal, int cxNormal, int cyNormal);
    DWORD SetIconPair(UINT nIconHot, UINT nIconNormal);
    DWORD SetBitmapPair(HBITMAP hBitmapHot, COLORREF crTransHot, HBITMAP hBitmapNormal, COLORREF crTransNormal);
    DWORD SetBitmapPair(UINT nBitmapHot, COLORREF crTransHot, UINT nBitmapNormal, COLORREF crTransNormal);

    // Look.
    DWORD SetFlatLook(BOOL bFlat, BOOL bRepaint);
    DWORD SetBorderVisible(BOOL bDraw, BOOL bRepaint);
    DWORD SetFlatFocusRect(BOOL bDraw, BOOL bRepaint);
    DWORD SetTrackInactive(BOOL bTrack);
    DWORD SetImageAlign(BYTE nAlign, BOOL bRepaint);
    DWORD SetPressStyle(BYTE nStyle, BOOL bRepaint);

    // Check and default state.
    DWORD SetChecked(BOOL bChecked, BOOL bRepaint);
    BOOL IsChecked() const;
    BOOL IsDefaultButton() const;

    // State colours.
    DWORD ResetColors(BOOL bRepaint);
    DWORD SetStateColor(BYTE nIndex, COLORREF cr, BOOL bRepaint);
    DWORD GetStateColor(BYTE nIndex, COLORREF* pcr) const;
    // Moves all three channels by one amount, as far as none of them has to be clipped.
    DWORD ShiftStateColor(BYTE nIndex, short nShift, BOOL bRepaint);

    // Cursor and tooltip.
    DWORD SetHoverCursor(UINT nCursorID, BOOL bRepaint);
    void SetToolTip(UINT nTextID, BOOL bActivate);
    void SetToolTip(LPCTSTR lpszText, BOOL bActivate);
    void ActivateToolTip(BOOL bActivate);
    // Only for a tooltip window made after the call.
    DWORD UseBalloonToolTip();

    // Click actions.
    DWORD SetLink(LPCTSTR lpszTarget);
    DWORD SetDropMenu(UINT nMenuID, HWND hOwner, BOOL bRepaint);
    DWORD SetMenuNotify(HWND hWnd, UINT nMessage, LPARAM lParam);
    DWORD SetSound(LPCTSTR lpszSound, HMODULE hModule, BOOL bOnClick, BOOL bAsync);

    // Transparent mode: the parent's pixels under the button, captured at the next paint or
    // from the parent's own DC.
    void UseParentBackground(BOOL bRepaint);
    DWORD CaptureParentBackground(CDC* pDC);

    // Sizes the window to the hot image, with no margins.
    void FitToImage();

protected:
    void CancelHover();
    void EnsureToolTip();
    void FreeImages(BOOL bDestroy);
    void PaintParentBackground(CDC* pDC);
    void PlaceImage(BOOL bHasText, RECT* pItemRect, CRect* pTextRect, BOOL bPressed, DWORD cx, DWORD cy,
                    CRect* pImageRect);
    // The background cache: dropped, or filled from a DC showing the parent's client area.
    void ReleaseBackground();
    void CaptureBackground(CDC* pDC);
    // Invalidates the whole button, erasing, when bRepaint.
    void Repaint(BOOL bRepaint = TRUE);

    // A monochrome mask, 1 where hSource has crTransparent. Turns those pixels of hSource
    // black, ready for painting with the mask (SRCAND) and then the image (SRCPAINT).
    static HBITMAP MakeMaskBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent);
    // Copies that keep crTransparent pixels unchanged, so a mask can be made from them too.
    static HBITMAP MakeGrayBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent);
    static HBITMAP MakeDarkBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent);
    // Copies whose black (transparent) colour pixels stay black.
    static HICON MakeGrayIcon(HICON hIcon);
    static HICON MakeDarkIcon(HICON hIcon);
    // Each channel loses dFactor of itself when 0 < dFactor <= 1; cr unchanged otherwise.
    static COLORREF DarkenColor(COLORREF cr, double dFactor);

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnReflectClicked();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnCancelMode();
    afx_msg UINT OnGetDlgCode();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg LRESULT OnBmSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBmSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBmGetCheck(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    BOOL m_bShowDisabledBitmap;  // a disabled button draws its bitmap embossed
    int m_cxImageMargin;         // image from the edge and from the text
    int m_cyImageMargin;         // image top when it stands above the text
    POINT m_ptPressedShift;      // image and text offset while pressed
    BOOL m_bFlat;                // no 3-D edge until hot; hover tracking on
    BOOL m_bHover;               // the mouse is over the button (flat mode only)
    BOOL m_bTransparent;         // paint the parent's background instead of a face colour
    BOOL m_bPressed;             // the paint in progress, set by DrawItem
    BOOL m_bFocused;
    BOOL m_bDisabled;
    BOOL m_bDefault;             // acts as the dialog's default push button
    BOOL m_bCheckBox;            // a click toggles m_bChecked
    BYTE m_nImageAlign;
    BOOL m_bDrawBorder;          // flat mode draws its border when hot or pressed
    BOOL m_bFlatFocus;           // flat mode draws the focus rectangle too
    COLORREF m_crColors[HB_CLR_COUNT];
    HWND m_hMenuOwner;           // receives the drop menu's command
    BOOL m_bMenuShown;           // the drop menu is open; the button paints pressed
    HMENU m_hMenu;
    HCURSOR m_hCursor;
    CToolTipCtrl m_ToolTip;
    CDC m_dcBk;                  // the captured parent background
    CBitmap m_bmpBk;
    // What m_dcBk held before m_bmpBk: a temporary wrapper, gone at the thread's next idle
    // time, so the cache is released without it (deleting the DC frees m_bmpBk's selection).
    CGdiObject* m_pbmpOldBk;
    BOOL m_bTrackInactive;       // hover also while the application has no active window
    BOOL m_bChecked;
    DWORD m_dwToolTipStyle;      // extra style of a tooltip window made later
    char m_szLink[MAX_PATH];     // opened on click; at most 259 characters
    HB_ICON_SLOT m_Icons[2];     // 0 hot, 1 normal
    HB_BITMAP_SLOT m_Bitmaps[2];
    HB_MENU_NOTIFY m_MenuNotify; // sent just before the drop menu opens
    HB_SOUND_SLOT m_Sounds[2];   // 0 on hover, 1 on click
};
