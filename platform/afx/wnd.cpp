/*
 * Binds C++ objects to window handles and wraps Win32 window calls. The thread state holds two
 * maps: permanent for attached objects, and temporary for wrappers that FromHandle makes on
 * demand. Attach and Detach keep m_hWnd and the permanent map in step, while SubclassWindow also
 * routes the window's messages to the object and UnsubclassWindow reverses that. Calls that return
 * another window go through FromHandle, so their result may be a wrapper that lasts only until
 * idle time.
 */
#include <platform/afx/CWnd.h>

#include <platform/afx/CWinApp.h>

#include "afx/thread_state.h"
#include "kernel/fail.h"

namespace afx = platform::afx;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // A temporary wrapper also has m_hWnd set but is not in the permanent map. This test lets
    // wrappers be freed without destroying the windows they stand for.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
    // Whatever happened above, the maps must not keep a pointer to a dead object.
    if (m_hWnd) Detach();
    // AfxGetMainWnd would otherwise go on handing out a deleted object.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

CWnd* platform::afx::window_object(HWND window) { return CWnd::FromHandle(window); }

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    afx::ThreadState& state = afx::thread_state();
    if (const auto it = state.permanent.find(hWnd); it != state.permanent.end()) return it->second;
    // The lookup creates an empty slot for a new handle, filled just below. Later calls for that
    // handle return the same wrapper until the temporaries are freed.
    auto& temporary = state.temporary[hWnd];
    if (!temporary) {
        temporary = std::make_unique<CWnd>();
        // Set directly, because Attach would enter the wrapper in the permanent map.
        temporary->m_hWnd = hWnd;
    }
    return temporary.get();
}

// Unlike FromHandle, this makes no wrapper: null means that no attached object exists in this
// thread's map.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (!hWnd) return nullptr;
    const afx::ThreadState& state = afx::thread_state();
    const auto it = state.permanent.find(hWnd);
    return it == state.permanent.end() ? nullptr : it->second;
}

void CWnd::DeleteTempMap() { afx::thread_state().free_temporaries(); }

BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || !::IsWindow(hWndNew)) return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    // An object holds one window at a time, and the map below allows one object per window. m_hWnd
    // is set last, so a refused call leaves the object as it was.
    if (m_hWnd) return platform::fail(ERROR_INVALID_PARAMETER);
    afx::ThreadState& state = afx::thread_state();
    // A temporary wrapper of the window stays until idle time, as a handler may hold it;
    // FromHandle finds the permanent object first from now on.
    if (!state.permanent.try_emplace(hWndNew, this).second)
        return platform::fail(ERROR_INVALID_PARAMETER);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    const HWND hWnd = m_hWnd;
    if (hWnd) {
        auto& permanent = afx::thread_state().permanent;
        // Only the object's own entry is erased; a temporary wrapper for the same handle must not
        // remove the permanent object.
        if (const auto it = permanent.find(hWnd); it != permanent.end() && it->second == this)
            permanent.erase(it);
        m_hWnd = nullptr;
    }
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Another thread's window would be served by that thread, which has no map entry for us.
    if (hWnd && ::IsWindow(hWnd) && ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
        return platform::fail(ERROR_WINDOW_OF_OTHER_THREAD);
    // The map entry has to exist before the procedure is replaced, since AfxWndProc sends messages
    // for unknown windows to the system default.
    if (!Attach(hWnd)) return FALSE;
    // Messages caused here still go to the window's own procedure.
    PreSubclassWindow();
    const auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // Were AfxWndProc stored as the previous procedure, DefWindowProc would call back into it
    // without end.
    if (old != &AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent || !pParent->m_hWnd) return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    const HWND control = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return control ? SubclassWindow(control) : FALSE;
}

// The window lives on and its handle is returned; only the tie to this object is cut.
HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    if (m_pfnSuper) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Win32 sends the closing messages before this returns. OnNcDestroy then detaches the object
    // and calls PostNcDestroy, which may delete it, so no member is touched afterwards.
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

// For an owned popup Win32 returns the owner here, not a parent. A null handle becomes a null
// pointer.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    const int length = ::GetWindowTextLengthA(m_hWnd);
    // GetBuffer leaves room for the terminator, which the count below includes: a length of 5
    // passes 6. ReleaseBuffer then measures the text again, as the reported length may exceed what
    // was copied.
    LPSTR buffer = rString.GetBuffer(length);
    ::GetWindowTextA(m_hWnd, buffer, length + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

// GA_ROOTOWNER follows owners as well as parents, so a control in an owned dialog leads to the
// dialog's owner.
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOTOWNER)); }

BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    // The result is the previous parent. A null new parent moves the window to the desktop.
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
    return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing control gives an empty string and length 0 instead of the old
    // text.
    rString.Empty();
    if (const HWND item = ::GetDlgItem(m_hWnd, nID)) FromHandle(item)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    // A result of 0 can be a real value or a failed conversion; only lpTrans tells them apart.
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
