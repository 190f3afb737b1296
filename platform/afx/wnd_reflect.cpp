// Commands and the reflection of a control's notifications back to the control's own object.
#include <platform/afx/CDC.h>
#include <platform/afx/CWnd.h>

#include "afx/thread_state.h"
#include "afx/wnd_internals.h"

namespace afx = platform::afx;

CDC* platform::afx::dc_object(HDC dc) { return CDC::FromHandle(dc); }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the ID and the high word the notification code: 0x03000065 gives ID 101 and
    // code 768.
    const UINT id = LOWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        // Menus and accelerators both arrive as plain commands.
        if (id == 0) return FALSE;
        // Menus send code 0 and accelerators 1; one common code lets the same map entry serve
        // both.
        code = CN_COMMAND;
    } else {
        // The control's own object comes first, and if it handles the notification the parent's
        // map is not consulted. The ID check follows, so a control with ID 0 can still handle its
        // own notifications.
        if (ReflectLastMsg(control)) return TRUE;
        if (id == 0) return FALSE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        // The qualified call bypasses overrides of OnCmdMsg, so the notification is not routed on
        // to other objects. The code packs the notification in the low word and the reflected
        // message in the high word.
        if (!CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr))
            return FALSE;
        if (pResult) *pResult = 1;
        return TRUE;
    }
    // The colour family is reflected as one message; the owner-draw and scroll messages as
    // themselves, in the private range.
    UINT key = 0;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) key = WM_REFLECT_BASE + WM_CTLCOLOR;
    else if (message == WM_DRAWITEM || message == WM_PARENTNOTIFY)
        key = WM_REFLECT_BASE + message;
    // Other messages are not reflected, and FALSE leaves them to the parent.
    if (!key) return FALSE;
    return afx::WndInternals::dispatch(*this, key, message, wParam, lParam, pResult);
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // For a menu, hwndItem holds a menu handle and not a window, so it cannot be looked up.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT result = 0;
    // The control's answer is used as the brush; if it gives none, the default handling supplies
    // one.
    if (pWnd && pWnd->SendChildNotifyLastMsg(&result)) return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    // Only an attached object can have handlers, so no temporary wrapper is made for the lookup.
    CWnd* child = FromHandlePermanent(hWndChild);
    return child ? child->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    // The message comes from the thread state and not from arguments, so this works only while the
    // parent is still handling the message to be reflected.
    const MSG& msg = afx::thread_state().current;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}
