// The shell: opening a file or link with the user's handler.
#pragma once

#include <platform/win32/types.h>

struct SHELLEXECUTEINFOA {
    DWORD cbSize;  // sizeof(SHELLEXECUTEINFOA), or 60 as 32-bit programs write it
    ULONG fMask;
    HWND hwnd;
    LPCSTR lpVerb;  // NULL or "open"
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;  // > 32 on success, SE_ERR_* otherwise
    LPVOID lpIDList;
    LPCSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    union {
        HANDLE hIcon;
        HANDLE hMonitor;
    };
    HANDLE hProcess;
};
using LPSHELLEXECUTEINFOA = SHELLEXECUTEINFOA*;

#define SEE_MASK_DEFAULT 0x00000000u
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define SEE_MASK_NOASYNC 0x00000100u
#define SEE_MASK_FLAG_DDEWAIT 0x00000100u
#define SEE_MASK_FLAG_NO_UI 0x00000400u

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31
#define SE_ERR_DLLNOTFOUND 32

#ifndef ERROR_NO_ASSOCIATION
#define ERROR_NO_ASSOCIATION 1155L
#endif

// The "open" verb (or none) hands the file or link to xdg-open as its one argument, never
// through a shell. A file that does not exist fails with SE_ERR_FNF (SE_ERR_PNF when its
// directory is missing); a target starting with '-' is refused with SE_ERR_ACCESSDENIED and
// nothing is started; other verbs, or no handler, give SE_ERR_NOASSOC. Without
// SEE_MASK_FLAG_NO_UI a failure is also reported on stderr. hProcess is always NULL.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);
#define ShellExecuteEx ShellExecuteExA
#define SHELLEXECUTEINFO SHELLEXECUTEINFOA
