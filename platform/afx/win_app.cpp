/*
 * Keeps the current application object in an atomic pointer and drives its message loop. The
 * constructor makes an object current, and AfxWinInit then records the start-up values and fills
 * in names that are still unset. Run alternates idle work with PumpMessage, which fetches into
 * m_msgCur; Run and ExitInstance read that same field afterwards. The profile calls work out their
 * file from the stored names on each call, so changing a name redirects later reads and writes.
 */
#include <platform/afx/CWinApp.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include <platform/afx/CWnd.h>

#include "afx/executable_name.h"
#include "afx/message_loop.h"
#include "afx/profile/profile.h"

namespace {

std::atomic<CWinApp*> current_app{nullptr};

// Copies come from strdup, so they must go back through release and free, not delete. Null stays
// null, which AfxWinInit takes as "not set yet".
LPCTSTR duplicate(LPCTSTR text) { return text ? ::strdup(text) : nullptr; }
void release(LPCTSTR& text) {
    std::free(const_cast<char*>(text));
    text = nullptr;
}

// Decimal after optional blanks and sign; digits stop at the first other character and wrap
// at 32 bits.
UINT parse_int(const std::string& text, int fallback) {
    // An empty value yields the fallback, but blanks alone or text without digits yield 0. "
    // -12abc" stops at the 'a' and gives 4294967284, which is -12 again once cast to int.
    if (text.empty()) return static_cast<UINT>(fallback);
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    UINT value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<UINT>(text[i] - '0');
    return negative ? 0u - value : value;
}

// With a profile name set, a null application name is passed as an empty string. Without one, the
// executable's name serves for both parts.
std::string profile_path_of(const CWinApp& app) {
    if (app.m_pszProfileName)
        return platform::afx::profile::file_path(app.m_pszAppName ? app.m_pszAppName : "",
                                                 app.m_pszProfileName);
    const std::string exe = platform::afx::executable_name();
    return platform::afx::profile::file_path(exe, exe + ".INI");
}

} // namespace

// The exchange returns the object that was current until now, kept so that the destructor can put
// it back.
CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(duplicate(lpszAppName)), previous_(current_app.exchange(this)) {
    // Delete must not free this object, which need not have come from new.
    m_bAutoDelete = FALSE;
    m_nThreadID = ::GetCurrentThreadId();
}

CWinApp::~CWinApp() {
    CWinApp* self = this;
    // The earlier object returns only if this one is still current; if a later object has taken
    // over, the pointer is left alone.
    current_app.compare_exchange_strong(self, previous_);
    // These strings are freed here, so whatever is stored in them must be memory that free
    // accepts, such as the result of duplicate.
    release(m_pszAppName);
    release(m_pszExeName);
    release(m_pszProfileName);
    release(m_pszHelpFilePath);
    release(m_pszRegistryKey);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    // Without a main window nothing could ever end the loop.
    if (!m_pMainWnd) ::PostQuitMessage(0);
    BOOL idle = TRUE;
    LONG idle_count = 0;
    for (;;) {
        // PM_NOREMOVE only looks, leaving the message for PumpMessage to fetch. OnIdle gets 0, 1,
        // 2 and so on while the queue is empty, until it returns FALSE; the loop then blocks in
        // GetMessage.
        while (idle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idle_count++)) idle = FALSE;
        do {
            // PumpMessage fails on WM_QUIT, which is still in m_msgCur when ExitInstance takes the
            // exit code from it.
            if (!PumpMessage()) return ExitInstance();
            // Messages that do not restart idle work leave the flag off, so the next empty queue
            // goes straight to waiting.
            if (platform::afx::restarts_idle(m_msgCur)) {
                idle = TRUE;
                idle_count = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinApp::ExitInstance() { return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0; }

BOOL CWinApp::OnIdle(LONG lCount) {
    // Count 0 only asks for another round. The temporary wrappers go at count 1, so a pointer to
    // one must not be kept across idle time.
    if (lCount == 0) return TRUE;
    platform::afx::free_temporaries();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    // A message posted to the thread has no window, hence no tree to walk.
    if (!pMsg->hwnd) return FALSE;
    CWnd* main = AfxGetMainWnd();
    const HWND main_window = main ? main->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(main_window, pMsg)) return TRUE;
    // A window outside the main window's tree still gets the main window's look at it.
    if (main_window && ::GetAncestor(pMsg->hwnd, GA_ROOTOWNER) != main_window)
        return main->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinApp::PumpMessage() {
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
    platform::afx::deliver(m_msgCur, [this](MSG* msg) { return PreTranslateMessage(msg); });
    return TRUE;
}

void CWinApp::OnHelp() {}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
    return ::LoadIconA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEA(nIDResource)); }

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const {
    return ::LoadCursorA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCEA(nIDResource)); }

// A null module selects the system's predefined icons, so the name must be one of the IDI_ values.
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    const auto value = platform::afx::profile::read(profile_path_of(*this), lpszSection, lpszEntry);
    // A stored value wins even when it is empty; only a missing one gives the default, with null
    // turned into an empty string.
    return value ? CString(*value) : CString(lpszDefault ? lpszDefault : "");
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    return platform::afx::profile::write(profile_path_of(*this), lpszSection, lpszEntry, lpszValue);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    const auto value = platform::afx::profile::read(profile_path_of(*this), lpszSection, lpszEntry);
    return value ? parse_int(*value, nDefault) : static_cast<UINT>(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    // Stored as decimal text, the form parse_int reads: -5 comes back from GetProfileInt as
    // 4294967291, the same 32 bits.
    return WriteProfileString(lpszSection, lpszEntry, std::to_string(nValue).c_str());
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp* AfxGetApp() { return current_app.load(); }

// Threads other than the application's own get null, even while a main window exists.
CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app && app->m_nThreadID == ::GetCurrentThreadId() ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    CWinApp* app = AfxGetApp();
    // Until AfxWinInit has recorded an instance, the module of the running executable is used.
    return app && app->m_hInstance ? app->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR) { return AfxGetResourceHandle(); }

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    if (!app) return TRUE;  // a program without an application object has nothing to record
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    // The calling thread becomes the application's thread, whichever thread constructed the
    // object; AfxGetMainWnd and OnNcDestroy compare against it.
    app->m_nThreadID = ::GetCurrentThreadId();
    const std::string exe = platform::afx::executable_name();
    if (!app->m_pszExeName) app->m_pszExeName = duplicate(exe.c_str());
    // A name given to the constructor is kept. Otherwise the title comes from the string resource,
    // or from the executable's name if that does not load; the copy is made while title still
    // exists.
    if (!app->m_pszAppName) {
        CString title;
        app->m_pszAppName = duplicate(title.LoadString(0xE000) ? static_cast<LPCTSTR>(title) : exe.c_str());
    }
    if (!app->m_pszProfileName) app->m_pszProfileName = duplicate((exe + ".INI").c_str());
    return TRUE;
}
