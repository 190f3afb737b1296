/*
 * Runs work on a new Win32 thread on behalf of a C++ object. CreateThread passes the object to
 * thread_entry, which runs either the given procedure or the InitInstance and Run pair, then calls
 * Delete. An auto-deleting object therefore ends with its thread, and its pointer must not be used
 * after that. AfxBeginThread adds the allocation and sets the priority before the thread starts.
 */
#include <platform/afx/CWinThread.h>

#include <new>

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param)
    : m_pfnThreadProc(proc), m_pThreadParams(param) {}

CWinThread::~CWinThread() {
    // Closing the handle does not stop the thread; it only gives up this object's reference to it.
    if (m_hThread) ::CloseHandle(m_hThread);
}

DWORD CWinThread::thread_entry(LPVOID raw) {
    auto* self = static_cast<CWinThread*>(raw);
    DWORD code;
    // A procedure replaces InitInstance and Run altogether. Without one, the base InitInstance
    // returns FALSE, so a plain object goes straight to ExitInstance and ends with code 0.
    if (self->m_pfnThreadProc)
        code = self->m_pfnThreadProc(self->m_pThreadParams);
    else if (self->InitInstance())
        code = static_cast<DWORD>(self->Run());
    else
        code = static_cast<DWORD>(self->ExitInstance());
    // The object may be gone after this call, which is why the exit code sits in a local variable.
    self->Delete();
    return code;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize,
                              LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    // Always start suspended, so that m_hThread and m_nThreadID are set before the thread can
    // run (and, with auto-delete, destroy this object).
    m_hThread = ::CreateThread(lpSecurityAttrs, nStackSize, &thread_entry, this,
                               dwCreateFlags | CREATE_SUSPENDED, &m_nThreadID);
    if (!m_hThread) return FALSE;
    // A caller that asked for a suspended thread has to resume it itself.
    if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(m_hThread);
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }

BOOL CWinThread::InitInstance() { return FALSE; }

// The base thread has no message loop of its own; the application object's Run pumps.
int CWinThread::Run() { return ExitInstance(); }

int CWinThread::ExitInstance() { return 0; }

void CWinThread::Delete() {
    // With m_bAutoDelete set, the object must have been created with new.
    if (m_bAutoDelete) delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority,
                           UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!pfnThreadProc) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* thread = new (std::nothrow) CWinThread(pfnThreadProc, pParam);
    if (!thread) return nullptr;
    // Forcing the flag keeps CreateThread from resuming the thread before its priority is set.
    if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        // The thread never ran, so thread_entry cannot delete the object and it is freed here.
        delete thread;
        return nullptr;
    }
    // The priority holds before the procedure runs.
    thread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED)) thread->ResumeThread();
    return thread;
}
