// The class library's window procedure and the lookup of messages in a window's map.
#include <platform/afx/CWnd.h>

#include <cstdio>
#include <exception>

#include <platform/afx/CWinApp.h>

#include "afx/thread_state.h"
#include "afx/wnd_internals.h"

namespace afx = platform::afx;

namespace {

bool is_ctl_color(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// Keeps the message a handler is running for, so that Default() and reflection see it even
// when the handler sends other messages.
class CurrentMessage {
public:
    explicit CurrentMessage(const MSG& msg) : state_(afx::thread_state()), saved_(state_.current) {
        state_.current = msg;
        ++state_.depth;
    }
    ~CurrentMessage() {
        --state_.depth;
        state_.current = saved_;
    }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    afx::ThreadState& state_;
    MSG saved_;
};

// An exception must not unwind through the window layer: it is reported and the message gets
// the answer that fails it (creation is refused).
LRESULT report_exception(UINT message, const char* what) {
    std::fprintf(stderr, "tandro: exception in the handler of message 0x%04X: %s\n", message, what);
    if (message == WM_CREATE) return -1;
    return 0;
}

void send_to_descendants(HWND parent, const MSG& msg, bool deep, bool only_permanent) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!only_permanent) {
            ::SendMessageA(child, msg.message, msg.wParam, msg.lParam);
        } else if (CWnd* wnd = CWnd::FromHandlePermanent(child)) {
            afx::WndInternals::call_window_proc(*wnd, child, msg.message, msg.wParam, msg.lParam);
        }
        if (deep) send_to_descendants(child, msg, deep, only_permanent);
    }
}

} // namespace

LRESULT afx::WndInternals::call_window_proc(CWnd& wnd, HWND hWnd, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    CurrentMessage current(MSG{hWnd, message, wParam, lParam, 0, {0, 0}});
    try {
        return wnd.WindowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        return report_exception(message, e.what());
    } catch (...) {
        return report_exception(message, "unknown exception");
    }
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return afx::WndInternals::call_window_proc(*wnd, hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        if (pResult) *pResult = 1;
        return TRUE;
    }
    // The colour messages share one entry, told apart by nCtlColor.
    return afx::WndInternals::dispatch(*this, is_ctl_color(message) ? WM_CTLCOLOR : message, message, wParam,
                                       lParam, pResult);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const MSG& msg = afx::thread_state().current;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return &afx::thread_state().current; }

// The last message of the window: when it is the application's main window the thread's
// message loop is told to end; the object is detached and may delete itself.
void CWnd::OnNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this && app->m_nThreadID == ::GetCurrentThreadId()) {
        ::PostQuitMessage(0);
        app->m_pMainWnd = nullptr;
    }
    const LONG_PTR procedure = ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
    Default();
    // Hand the window back to its own procedure unless someone subclassed it after us.
    if (m_pfnSuper && ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == procedure)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();
}

void CWnd::OnSysColorChange() {
    if (!(GetStyle() & WS_CHILD)) SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
    Default();
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
    send_to_descendants(m_hWnd, MSG{nullptr, message, wParam, lParam, 0, {0, 0}}, bDeep, bOnlyPerm);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()
