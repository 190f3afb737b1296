// CWnd: a C++ object bound to a window. Each thread keeps a map from its windows to their
// permanent objects; the class library's window procedure finds the object there and runs its
// message map. FromHandle gives a temporary wrapper for a window without an object, valid until
// the thread's next idle time.
#pragma once

#include <platform/afx/CCmdTarget.h>
#include <platform/afx/CString.h>
#include <platform/win32/messages.h>
#include <platform/win32/window.h>

namespace platform::afx {
struct WndInternals;
}

// Sent by modal loops when they go idle.
#define WM_KICKIDLE 0x036A

// The window procedure of every window that has a permanent object.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget {
public:
    CWnd();
    // Destroys a window still attached, as the class library does.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }

    // --- Handle maps -----------------------------------------------------------------------
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Frees the calling thread's temporary objects (the message loop does it when idle).
    static void DeleteTempMap();

    // FALSE for a null or invalid window, one that already has an object, or when this
    // object already has a window.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attaches, calls PreSubclassWindow, then installs AfxWndProc in front of the window's
    // own procedure. The window must belong to the calling thread.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    virtual void PreSubclassWindow();

    virtual BOOL DestroyWindow();

    // --- Messages --------------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Runs from the thread's message loop for each permanent object from msg.hwnd up through
    // its parents; TRUE keeps the message from being translated and dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // The message the calling thread is handling in AfxWndProc.
    static const MSG* GetCurrentMessage();

    // --- Relations and state ---------------------------------------------------------------
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Looks the message up in the map chain; FALSE when no entry handled it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The window's own procedure: the one SubclassWindow replaced, else ::DefWindowProc.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes the current message, with its original parameters, to DefWindowProc.
    LRESULT Default();

    // WM_COMMAND: a control's notification goes first to the control's own object
    // (reflection), then through this object's map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A parent hands its child's notification to the child's object here; TRUE consumes it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);

    // After the window's last message; the object is detached by then.
    virtual void PostNcDestroy();

    WNDPROC m_pfnSuper = nullptr;

    afx_msg void OnNcDestroy();

    DECLARE_MESSAGE_MAP()

    friend struct platform::afx::WndInternals;
};
