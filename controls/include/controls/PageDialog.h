// CPageDialog: a dialog that can be resized. A size grip in the bottom-right corner, tracking
// sizes and a maximized rectangle, child controls pinned to anchor points given in percent of
// the client area, and the placement kept in the application profile if asked.
#pragma once

#include <platform/afx.h>

// A pinned control: each corner keeps a pixel offset from its anchor point.
struct PINNED_CONTROL {
    HWND hWnd;
    BOOL bWatchHScroll;   // a list box: its horizontal scroll position is checked after a move
    BOOL bForceRepaint;   // invalidated and updated after every layout pass
    CSize anchorTL;       // percent of the client width (cx) and height (cy)
    CSize offsetTL;
    CSize anchorBR;
    CSize offsetBR;
};

extern const CSize ANCHOR_NW;
extern const CSize ANCHOR_N;
extern const CSize ANCHOR_NE;
extern const CSize ANCHOR_W;
extern const CSize ANCHOR_CENTER;
extern const CSize ANCHOR_E;
extern const CSize ANCHOR_SW;
extern const CSize ANCHOR_S;
extern const CSize ANCHOR_SE;
// No second anchor: the bottom-right corner follows the top-left anchor.
extern const CSize ANCHOR_NONE;

class CPageDialog : public CDialog {
public:
    CPageDialog();
    CPageDialog(UINT nIDTemplate, CWnd* pParentWnd);
    CPageDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd);

    // Offsets are taken against the client size now: pin while the dialog still has the size
    // its template positions are meant for.
    void PinControl(HWND hWnd, CSize anchorTL, CSize anchorBR = ANCHOR_NONE);
    void RepositionControls();

    void SetGripVisible(BOOL bVisible);
    void SetMinimumTrackSize(const CSize& size);
    void ClearMinimumTrackSize();
    void SetMaximumTrackSize(const CSize& size);
    void ClearMaximumTrackSize();
    void SetZoomedRect(const CRect& rect);
    void ClearZoomedRect();
    // The placement is read back at once and written when the window is destroyed.
    void PersistPlacement(LPCTSTR lpszSection, LPCTSTR lpszEntry);

    BOOL OnInitDialog() override;

    BOOL m_bGripVisible = TRUE;
    BOOL m_bMaxTrack = FALSE;
    BOOL m_bMinTrack = TRUE;
    BOOL m_bZoomedRect = FALSE;
    BOOL m_bPersist = FALSE;
    CString m_strSection;
    CString m_strEntry;
    // OnSize and OnGetMinMaxInfo do nothing until OnInitDialog has run.
    BOOL m_bLayoutReady = FALSE;
    CSize m_sizeGrip{::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)};
    CRect m_rectGrip;  // client coordinates, set by OnInitDialog
    CSize m_sizeMinTrack;
    CSize m_sizeMaxTrack;
    CPoint m_ptZoomedPos;
    CSize m_sizeZoomed;
    CArray<PINNED_CONTROL, const PINNED_CONTROL&> m_arrPinned;

protected:
    void UpdateGripRect();
    void RestorePlacement();
    void StorePlacement();

    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
