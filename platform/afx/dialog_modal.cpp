// CDialog's modal side: DoModal and the class library's modal loop.
#include <platform/afx/CDialog.h>

#include <platform/afx/CWinApp.h>

#include "afx/dialog_template_source.h"
#include "afx/message_loop.h"

namespace {

// The owner of a modal dialog: the given parent's top-level window, else the main window's.
HWND modal_owner(const CWnd* parent, const CWnd& dialog) {
    // Without a parent the main window stands in. A dialog that is itself the main window gets no
    // owner, since a window cannot own itself.
    if (!parent) parent = AfxGetMainWnd();
    if (!parent || parent == &dialog || !parent->m_hWnd) return nullptr;
    return ::GetAncestor(parent->m_hWnd, GA_ROOT);
}

bool belongs_to_caller(HWND window) {
    return ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

} // namespace

int CDialog::DoModal() {
    HINSTANCE instance = nullptr;
    const auto dialog_template = platform::afx::template_of(*this, instance);
    if (!dialog_template) return -1;

    const HWND owner = modal_owner(m_pParentWnd, *this);
    m_hWndTop = owner;
    // Another thread's window is left alone: that thread may be in a loop of its own.
    const bool enable_owner = owner && belongs_to_caller(owner) && ::IsWindowEnabled(owner);
    // Only an owner that was enabled is disabled here and enabled again afterwards, so one already
    // disabled, say by an outer modal dialog, stays disabled when this one ends.
    if (enable_owner) ::EnableWindow(owner, FALSE);

    // Set before creation, so that an EndDialog called while the dialog is being created clears it
    // and the loop below is skipped.
    m_bContinueModal = TRUE;
    if (CreateFromTemplate(*dialog_template, owner, instance)) {
        if (m_bContinueModal) {
            DWORD flags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
            RunModalLoop(flags);
        }
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_bContinueModal = FALSE;
    // The owner is enabled while the dialog still exists. If the dialog were destroyed first, the
    // system would find the owner disabled and could activate some other window.
    if (enable_owner) ::EnableWindow(owner, TRUE);
    // Activation moves to the owner only if the dialog is gone, is the active window, or the
    // thread has no active window; another active window of this thread keeps its place.
    if (owner && belongs_to_caller(owner) && (!m_hWnd || ::GetActiveWindow() == m_hWnd || !::GetActiveWindow()))
        ::SetActiveWindow(owner);
    DestroyWindow();
    m_hWndTop = nullptr;
    return m_nModalResult;
}

int CDialog::RunModalLoop(DWORD dwFlags) {
    bool idle = true;
    LONG idle_count = 0;
    bool show_when_idle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    const HWND parent = ::GetParent(m_hWnd);
    const auto show = [&] {
        ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
        ::UpdateWindow(m_hWnd);
        show_when_idle = false;
    };
    // Set here too, for callers that run the loop without DoModal.
    m_bContinueModal = TRUE;
    MSG msg{};
    for (;;) {
        // The peek leaves the message in the queue for pump_message. Idle work repeats until a
        // message arrives or a pass ends it.
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (show_when_idle) show();
            // The parent hears of idleness once per idle period, on the pass where the count is
            // still 0.
            if (!(dwFlags & MLF_NOIDLEMSG) && parent && idle_count == 0)
                ::SendMessageA(parent, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(m_hWnd));
            platform::afx::free_temporaries();
            // A zero answer to WM_KICKIDLE ends the idle passes; a nonzero one asks for another
            // with a higher count.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, 0, idle_count++)) idle = false;
        }
        do {
            // The quit message is posted again so that the loops outside this one end as well.
            if (!platform::afx::pump_message(msg)) {
                ::PostQuitMessage(0);
                m_bContinueModal = FALSE;
                return -1;
            }
            if (show_when_idle && msg.message == WM_SYSKEYDOWN) show();
            if (!ContinueModal()) return m_nModalResult;
            if (platform::afx::restarts_idle(msg)) {
                idle = true;
                idle_count = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CDialog::ContinueModal() { return m_bContinueModal; }

void CDialog::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    if (m_bContinueModal) {
        m_bContinueModal = FALSE;
        // The empty message gives the loop something to pump, so it reaches its ContinueModal
        // check.
        PostMessage(WM_NULL);
    }
}

void CDialog::EndDialog(int nResult) {
    // The result is stored and the loop told to stop before the system call acts on the window.
    EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}
