// Creating a window for an object.
#include <platform/afx/CWnd.h>

#include <mutex>

#include <platform/afx/CWinApp.h>

#include "afx/attach_on_create.h"
#include "kernel/fail.h"

namespace {

// The class of windows created without one: the default window procedure, double clicks.
LPCTSTR default_class() {
    static std::once_flag registered;
    // Registration happens once per process, whichever thread comes first; registering the same
    // name again would fail.
    std::call_once(registered, [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "AfxWnd";
        ::RegisterClassA(&wc);
    });
    return "AfxWnd";
}

} // namespace

// Runs before the window exists and may change cs, which CreateEx then uses for the actual call.
// Returning FALSE cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = default_class();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // This overload adds WS_CHILD, which cannot be combined with WS_POPUP; popups go through
    // CreateEx.
    if (dwStyle & WS_POPUP) return platform::fail(ERROR_INVALID_PARAMETER);
    // The edges become a size: left 10, right 110, top 20, bottom 70 give width 100 and height 50.
    // The control ID travels in the menu argument, as Win32 expects for child windows.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd) return platform::fail(ERROR_INVALID_PARAMETER);
    // CREATESTRUCT lists height before width and y before x, hence the reversed order.
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // No window was made, so no WM_NCDESTROY will trigger this call. The object may delete
        // itself here, so nothing may touch it before the return.
        PostNcDestroy();
        return FALSE;
    }
    // PreSubclassWindow runs, and the object is attached, before the window's first message.
    HWND hWnd;
    bool attached;
    {
        // This object lives only for the block around the creation, so its answer is copied out
        // before the block ends.
        const platform::afx::AttachOnCreate attach(*this);
        hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
        attached = attach.attached();
    }
    if (!hWnd) {
        // Creation can still fail after the object was attached, for example when WM_CREATE
        // returns -1. A handle left over is dead and must leave the map.
        if (m_hWnd) Detach();
        return FALSE;
    }
    // A window that did not get its object is destroyed, so that a FALSE result leaves no stray
    // window behind.
    if (!attached) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}
