// CToolTipCtrl: the tooltip control's wrappers. Tools are described as the class library does:
// nIDTool 0 makes the window itself the tool, named through its parent.
#include <platform/afx/CToolTipCtrl.h>
#include <platform/afx/CWinApp.h>
#include <platform/win32/resource.h>

namespace {

// Builds the key by which the control knows a tool, the pair of hwnd and uId. Later calls must
// pass the same window and nIDTool as AddTool did, or they name another tool. For nIDTool 0 the
// pair is the parent and the window's own handle, marked by TTF_IDISHWND; otherwise it is the
// window and the number. The remaining fields are zero.
TOOLINFOA tool_info(const CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    const HWND window = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(window);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(window);
    } else {
        ti.hwnd = window;
        ti.uId = nIDTool;
    }
    return ti;
}

} // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    // Registers the common control classes, the tooltip's among them, before the window is
    // created.
    InitCommonControls();
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

void CToolTipCtrl::Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TOOLINFOA ti = tool_info(pWnd, nIDTool);
    if (lpRectTool) ti.rect = *lpRectTool;
    // The structure serves both for setting and for fetching text, so its pointer is not const;
    // the cast only fits the type.
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TOOLINFOA ti = tool_info(pWnd, nIDTool);
    if (lpRectTool) ti.rect = *lpRectTool;
    // String resources are stored in blocks of 16 numbered from 1, so the module is searched for
    // the block and not for the string: id 100 lies in block 100 / 16 + 1 = 7. lpszText then
    // carries the id in place of a pointer, and hinst names the module to load it from.
    ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCEA((nIDText >> 4) + 1), RT_STRING);
    ti.lpszText = MAKEINTRESOURCEA(nIDText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOA ti = tool_info(pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    TOOLINFOA ti = tool_info(pWnd, nIDTool);
    constexpr int capacity = 1024;
    // The control writes straight into the string's buffer, and the capacity goes along in wParam
    // to bound it. ReleaseBuffer then sets the length from the terminating NUL, so str must not be
    // used in between.
    ti.lpszText = str.GetBuffer(capacity);
    SendMessage(TTM_GETTEXTA, capacity, reinterpret_cast<LPARAM>(&ti));
    str.ReleaseBuffer();
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
    // tool_info overwrites the whole structure, so the caller's text buffer is saved and put back;
    // other fields the caller filled in are lost.
    const LPSTR text = toolInfo.lpszText;
    toolInfo = tool_info(pWnd, nIDTool);
    toolInfo.lpszText = text;
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&toolInfo)));
}

// The structure goes out as it is, so the caller must have set cbSize and the hwnd and uId pair
// that identify the tool.
void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo) {
    SendMessage(TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(lpToolInfo));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    TOOLINFOA ti = tool_info(pWnd, nIDTool);
    // A null lpRect sends an all-zero rectangle; it does not keep the old one.
    if (lpRect) ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOA ti = tool_info(pWnd, nIDTool);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOA ti = tool_info(pWnd, nIDTool);
    // The module is found by string block, as in AddTool, since the id alone does not say which
    // module holds the text.
    ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCEA((nIDText >> 4) + 1), RT_STRING);
    ti.lpszText = MAKEINTRESOURCEA(nIDText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }

// TTDT_AUTOMATIC derives all the delays from this one value, in milliseconds.
void CToolTipCtrl::SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay)); }

// Despite its name, dwDuration selects which delay to set, by a TTDT_ constant; iTime is the time.
// Only the low 16 bits of iTime are sent, so 70000 would arrive as 4464.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
    SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}

// Here too dwDuration is the TTDT_ selector, and the time is the result.
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration));
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
    // The width keeps its sign when widened, so -1, which means no limit, arrives as -1.
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth));
}

int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
void CToolTipCtrl::SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, clr); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, clr); }
COLORREF CToolTipCtrl::GetTipBkColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR)); }
COLORREF CToolTipCtrl::GetTipTextColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR)); }
void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }
void CToolTipCtrl::Update() { SendMessage(TTM_UPDATE); }
