// CHoverButton: attaching, the messages it answers, hover tracking, the click actions and the
// tooltip.
#include <controls/HoverButton.h>

namespace {

constexpr UINT kStyleTypeBits = 0x1F;
constexpr UINT kCheckBoxBit = 0x02;
constexpr int kToolTipWidth = 400;
constexpr UINT_PTR kToolId = 1;
constexpr int kHoverSound = 0;
constexpr int kClickSound = 1;

void Play(const HB_SOUND_SLOT& slot) {
    if (slot.pszSound) PlaySoundA(slot.pszSound, slot.hModule, slot.dwFlags);
}

} // namespace

BEGIN_MESSAGE_MAP(CHoverButton, CButton)
    ON_WM_SETCURSOR()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_SYSCOLORCHANGE()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectClicked)
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_WM_CANCELMODE()
    ON_WM_GETDLGCODE()
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(BM_SETSTYLE, OnBmSetStyle)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(BM_SETCHECK, OnBmSetCheck)
    ON_MESSAGE(BM_GETCHECK, OnBmGetCheck)
END_MESSAGE_MAP()

void CHoverButton::PreSubclassWindow() {
    const UINT nStyle = static_cast<UINT>(GetWindowLongA(m_hWnd, GWL_STYLE)) & 0xFF;
    // Every style with this bit toggles on click: the check boxes, and also group box, push
    // box and owner draw.
    if (nStyle & kCheckBoxBit) m_bCheckBox = TRUE;
    if ((nStyle & kStyleTypeBits) == BS_DEFPUSHBUTTON) m_bDefault = TRUE;
    ModifyStyle(kStyleTypeBits, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

BOOL CHoverButton::PreTranslateMessage(MSG* pMsg) {
    EnsureToolTip();
    m_ToolTip.RelayEvent(pMsg);
    // An owner-drawn button reports a quick second click as a double click; here it is a click.
    if (pMsg->message == WM_LBUTTONDBLCLK) pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CHoverButton::CancelHover() {
    if (m_bFlat && m_bHover) {
        m_bHover = FALSE;
        Repaint();
    }
}

BOOL CHoverButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CHoverButton::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    CancelHover();
}

void CHoverButton::OnMouseMove(UINT nFlags, CPoint point) {
    CButton::OnMouseMove(nFlags, point);
    ClientToScreen(&point);
    const CWnd* pWndUnder = WindowFromPoint(point);
    // Dragging onto the button does not make it hot.
    if ((nFlags & MK_LBUTTON) && !m_bHover) return;
    if (!m_bFlat) return;
    const BOOL bActive = m_bTrackInactive || GetActiveWindow() != nullptr;
    if (pWndUnder && pWndUnder->GetSafeHwnd() == m_hWnd && bActive) {
        if (m_bHover) return;
        m_bHover = TRUE;
        Repaint();
        Play(m_Sounds[kHoverSound]);
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        _TrackMouseEvent(&tme);
        return;
    }
    CancelHover();
}

void CHoverButton::OnSysColorChange() {
    CButton::OnSysColorChange();
    ReleaseBackground();
    ResetColors(TRUE);
}

BOOL CHoverButton::OnReflectClicked() {
    SetFocus();
    Play(m_Sounds[kClickSound]);
    if (m_bCheckBox) {
        m_bChecked = m_bChecked ? FALSE : TRUE;
        Repaint();
    } else if (m_hMenu) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        m_bMenuShown = TRUE;
        Repaint();
        const HMENU hSubMenu = GetSubMenu(m_hMenu, 0);
        // The receiver may adjust the menu before it opens.
        if (m_MenuNotify.hWnd)
            ::SendMessageA(m_MenuNotify.hWnd, m_MenuNotify.nMessage, reinterpret_cast<WPARAM>(hSubMenu),
                           m_MenuNotify.lParam);
        const UINT nCommand = static_cast<UINT>(TrackPopupMenuEx(
            hSubMenu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, rcWindow.left, rcWindow.bottom,
            m_hMenuOwner, nullptr));
        m_bMenuShown = FALSE;
        Repaint();
        if (nCommand) ::PostMessageA(m_hMenuOwner, WM_COMMAND, nCommand & 0xFFFF, 0);
    } else if (m_szLink[0]) {
        SHELLEXECUTEINFOA sei{};
        sei.cbSize = sizeof sei;
        sei.fMask = SEE_MASK_FLAG_NO_UI;
        sei.lpVerb = "open";
        sei.lpFile = m_szLink;
        sei.nShow = SW_SHOWMAXIMIZED;
        ShellExecuteExA(&sei);
    }
    // The parent hears the click too.
    return FALSE;
}

void CHoverButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CButton::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE) CancelHover();
}

void CHoverButton::OnEnable(BOOL bEnable) {
    CButton::OnEnable(bEnable);
    // The focus a disabled button loses goes on to the next item. The system drops it before
    // this message, so nobody holding the focus is taken for this button having held it (which
    // also moves it when the thread had none); focus held by another window stays where it is.
    const CWnd* pFocus = GetFocus();
    if (!bEnable && (!pFocus || pFocus->GetSafeHwnd() == m_hWnd)) {
        CWnd* pParent = GetParent();
        CWnd* pNext = pParent ? pParent->GetNextDlgTabItem(this, FALSE) : nullptr;
        if (pNext && pNext != this) pNext->SetFocus();
        else if (pParent) pParent->SetFocus();
    }
    CancelHover();
}

void CHoverButton::OnCancelMode() {
    CButton::OnCancelMode();
    CancelHover();
}

UINT CHoverButton::OnGetDlgCode() {
    return CButton::OnGetDlgCode() | (m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

HBRUSH CHoverButton::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); }

LRESULT CHoverButton::OnBmSetStyle(WPARAM wParam, LPARAM lParam) {
    const UINT nType = static_cast<UINT>(wParam) & kStyleTypeBits;
    if (nType == BS_DEFPUSHBUTTON) m_bDefault = TRUE;
    else if (nType == BS_PUSHBUTTON) m_bDefault = FALSE;
    // The control stays owner-drawn whatever style it is given.
    return DefWindowProc(BM_SETSTYLE, (wParam & ~WPARAM{kStyleTypeBits}) | BS_OWNERDRAW, lParam);
}

LRESULT CHoverButton::OnMouseLeave(WPARAM, LPARAM) {
    CancelHover();
    return 0;
}

LRESULT CHoverButton::OnBmSetCheck(WPARAM wParam, LPARAM) {
    SetChecked(wParam == BST_CHECKED || wParam == BST_INDETERMINATE, TRUE);
    return 0;
}

LRESULT CHoverButton::OnBmGetCheck(WPARAM, LPARAM) { return IsChecked(); }

void CHoverButton::EnsureToolTip() {
    if (m_ToolTip.GetSafeHwnd()) return;
    m_ToolTip.Create(this, m_dwToolTipStyle);
    m_ToolTip.Activate(FALSE);
    m_ToolTip.SetMaxTipWidth(kToolTipWidth);
}

void CHoverButton::SetToolTip(UINT nTextID, BOOL bActivate) {
    CString strText;
    if (!strText.LoadString(nTextID) || strText.IsEmpty()) return;
    SetToolTip(static_cast<LPCTSTR>(strText), bActivate);
}

void CHoverButton::SetToolTip(LPCTSTR lpszText, BOOL bActivate) {
    if (!lpszText) return;
    EnsureToolTip();
    if (m_ToolTip.GetToolCount() == 0) {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_ToolTip.AddTool(this, lpszText, &rcClient, kToolId);
    }
    m_ToolTip.UpdateTipText(lpszText, this, kToolId);
    m_ToolTip.Activate(bActivate);
}

void CHoverButton::ActivateToolTip(BOOL bActivate) {
    if (m_ToolTip.GetSafeHwnd() && m_ToolTip.GetToolCount() > 0) m_ToolTip.Activate(bActivate);
}

DWORD CHoverButton::UseBalloonToolTip() {
    m_dwToolTipStyle |= TTS_BALLOON;
    return HB_OK;
}
