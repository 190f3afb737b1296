// A thread of the class library: the worker form started by AfxBeginThread, and the base of
// the application object.
#pragma once

#include <platform/win32/kernel.h>

class CWnd;

using AFX_THREADPROC = UINT (*)(LPVOID);

class CWinThread {
public:
    CWinThread();
    // A worker that will run `proc(param)`; CreateThread starts it.
    CWinThread(AFX_THREADPROC proc, LPVOID param);
    virtual ~CWinThread();

    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                      LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    DWORD SuspendThread();
    BOOL SetThreadPriority(int nPriority);
    int GetThreadPriority();
    operator HANDLE() const { return m_hThread; }

    // A thread without a procedure runs InitInstance, then Run if it returned TRUE, else
    // ExitInstance; the exit code is what Run or ExitInstance returns.
    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    // Called when the thread ends: deletes the object if m_bAutoDelete.
    virtual void Delete();

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    CWnd* m_pMainWnd = nullptr;

protected:
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

private:
    static DWORD thread_entry(LPVOID self);
};

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
