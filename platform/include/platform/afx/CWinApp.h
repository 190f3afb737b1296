// CWinApp: the application object, and the class library's process-wide calls.
//
// The program defines one global object of a class derived from CWinApp; its constructor
// makes it the object AfxGetApp returns. The process entry (tandro::platform_main) runs it
// through AfxWinMain.
#pragma once

#include <platform/afx/CCmdTarget.h>
#include <platform/afx/CString.h>
#include <platform/afx/CWinThread.h>
#include <platform/win32/messages.h>
#include <platform/win32/resource.h>

#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

class CWinApp : public CWinThread, public CCmdTarget {
public:
    // lpszAppName NULL: AfxWinInit takes the title from string resource 0xE000, else the
    // program's name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    BOOL InitInstance() override;
    // Pumps messages until WM_QUIT, then returns ExitInstance().
    int Run() override;
    // The exit code: the WM_QUIT code if the loop saw one, else 0.
    int ExitInstance() override;
    // Idle work; lCount counts the calls since the last message. Returns TRUE for more.
    virtual BOOL OnIdle(LONG lCount);
    // Gives the windows from msg.hwnd up to the main window their PreTranslateMessage.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Retrieves and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();

    // Icons and cursors of the program's resources, and the system's own (IDI_*, IDC_*).
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }

    // The profile: an INI file named m_pszProfileName in $XDG_CONFIG_HOME/<app name>/ (a
    // name with a '/' is used as it stands). Missing values give the default ("" for NULL).
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // lpszValue NULL deletes the entry; lpszEntry NULL deletes the section.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

    // Names are malloc'd and freed by the destructor, so a program may replace one with its
    // own strdup'd copy after freeing the old.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 0;
    MSG m_msgCur{};

    afx_msg void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    CWinApp* previous_;
};

CWinApp* AfxGetApp();
// The main window of the application's thread (m_pMainWnd), or null.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// The program is the only module, so every resource is found in it.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
inline void AfxEnableControlContainer() {}

// Records the module and command line in the application object and sets the names the
// program left NULL: m_pszExeName (the executable's base name), m_pszAppName and
// m_pszProfileName (m_pszExeName + ".INI").
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);

// The life of the program: AfxWinInit, InitInstance, then Run when it returned TRUE, else
// ExitInstance (destroying a main window left behind). Returns the exit code; 1, with a
// message on stderr, when the program defines no application object.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
