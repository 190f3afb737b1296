// Message queues: posting, retrieving, translating and dispatching messages, and waiting for
// objects and input together.
#pragma once

#include <platform/win32/types.h>

// Carries input, timers and posted messages from a thread's queue to its windows. A loop fills a
// MSG with GetMessage or PeekMessage, gives it to TranslateMessage and then to DispatchMessage;
// characters made from a key are posted, so they come out on a later pass. PostQuitMessage ends
// the loop by making GetMessage return 0. A thread that must also watch kernel handles blocks in
// the MsgWait calls and drains the queue when they report input.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;
using PMSG = MSG*;

using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_QUIT 0x0012
#define WM_PAINT 0x000F
// The FIRST and LAST names are bounds for the filter arguments of PeekMessage and GetMessage, not
// messages of their own; a filter of 0, 0 lets every message through.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0109
#define WM_TIMER 0x0113
#define WM_MOUSEFIRST 0x0200
// At 0xA0 this lies outside WM_MOUSEFIRST to WM_MOUSELAST, so a mouse filter does not fetch it.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_MOUSEMOVE 0x0200
#define WM_MOUSELAST 0x020E
#define WM_USER 0x0400
#define WM_APP 0x8000

// Virtual keys.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// The keypad digits run in sequence, so digit 7 is VK_NUMPAD0 + 7 = 0x67.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// Function keys are consecutive too: F5 is VK_F1 + 4 = 0x74.
#define VK_F1 0x70
#define VK_F4 0x73
#define VK_F10 0x79
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u
#define PM_NOYIELD 0x0002u

#define QS_KEY 0x0001u
#define QS_MOUSEMOVE 0x0002u
#define QS_MOUSEBUTTON 0x0004u
#define QS_POSTMESSAGE 0x0008u
#define QS_TIMER 0x0010u
#define QS_PAINT 0x0020u
#define QS_SENDMESSAGE 0x0040u
#define QS_HOTKEY 0x0080u
#define QS_ALLPOSTMESSAGE 0x0100u
#define QS_RAWINPUT 0x0400u
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
// Comes to 0xBF; QS_ALLINPUT adds QS_SENDMESSAGE (0x40) for 0xFF. Neither holds QS_ALLPOSTMESSAGE
// or QS_RAWINPUT, which must be added by hand.
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)

#define MWMO_WAITALL 0x0001u
#define MWMO_ALERTABLE 0x0002u
// Makes the wait return for input that an earlier peek saw but left in the queue. Without it only
// newly arrived input wakes the thread, which can then sleep on unread messages.
#define MWMO_INPUTAVAILABLE 0x0004u

#define USER_TIMER_MINIMUM 0x0000000Au
#define USER_TIMER_MAXIMUM 0x7FFFFFFFu

BOOL PostThreadMessageA(DWORD thread_id, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);
BOOL PeekMessageA(LPMSG msg, HWND window, UINT filter_min, UINT filter_max, UINT remove);
BOOL PeekMessageW(LPMSG msg, HWND window, UINT filter_min, UINT filter_max, UINT remove);
// The BOOL has three outcomes: 0 for WM_QUIT, -1 on error, another non-zero value for a message. A
// loop that tests only for non-zero goes on after an error with a MSG that was not filled in.
BOOL GetMessageA(LPMSG msg, HWND window, UINT filter_min, UINT filter_max);
BOOL GetMessageW(LPMSG msg, HWND window, UINT filter_min, UINT filter_max);
// Posts WM_CHAR (WM_SYSCHAR for WM_SYSKEYDOWN) for a key that makes a character, from the
// keyboard state (Shift, Ctrl, Caps Lock) and a US layout. Non-zero for the four key messages.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
BOOL IsWindowUnicode(HWND window);

// The names without A, as functions so that class members of the same name are left alone.
inline BOOL PostThreadMessage(DWORD thread_id, UINT message, WPARAM wparam, LPARAM lparam) {
    return PostThreadMessageA(thread_id, message, wparam, lparam);
}
inline BOOL PeekMessage(LPMSG msg, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
    return PeekMessageA(msg, window, filter_min, filter_max, remove);
}
inline BOOL GetMessage(LPMSG msg, HWND window, UINT filter_min, UINT filter_max) {
    return GetMessageA(msg, window, filter_min, filter_max);
}
inline LRESULT DispatchMessage(const MSG* msg) { return DispatchMessageA(msg); }
// The high word tells what is in the queue now, the low word what has arrived since the last
// check.
DWORD GetQueueStatus(UINT flags);
BOOL WaitMessage();
DWORD GetMessageTime();
// Input is reported as WAIT_OBJECT_0 + count: with two handles, 0 and 1 are the handles and 2 is
// the queue. The queue takes a slot, so count may be at most MAXIMUM_WAIT_OBJECTS - 1.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                                DWORD milliseconds, DWORD wake_mask);
// There is no wait_all argument here; MWMO_WAITALL in flags does that job.
DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds,
                                  DWORD wake_mask, DWORD flags);

// Timers of a window (WM_TIMER to it) or of the calling thread (window NULL: WM_TIMER with no
// window, or the procedure called by DispatchMessage).
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);
