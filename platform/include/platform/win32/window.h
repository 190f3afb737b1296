// Windows: classes and procedures, creation and destruction, messages to windows, look-ups,
// placement and geometry, painting.
#pragma once

#include <platform/win32/types.h>
#include <platform/win32/messages.h>

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);

#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_INVALID_GW_COMMAND 1418L
#define ERROR_CONTROL_ID_NOT_FOUND 1421L

// --- Window messages ---------------------------------------------------------------------------
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
// wParam counts the terminator, while WM_GETTEXTLENGTH leaves it out: a window titled "abc"
// reports 3 and needs a buffer of 4.
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
#define WM_QUERYOPEN 0x0013
// A non-zero result says the background has been erased. Zero leaves the erase pending, and
// BeginPaint then reports it through fErase.
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_WINDOWPOSCHANGING 0x0046
// DefWindowProc produces WM_SIZE and WM_MOVE while handling this message, so a procedure that
// consumes it without passing it on no longer receives those two.
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
// Arrives before WM_CREATE with a CREATESTRUCT in lParam. Returning FALSE makes the creation fail,
// and CreateWindowEx then returns null.
#define WM_NCCREATE 0x0081
// The last message a window receives, after its children are gone, so data hung on GWLP_USERDATA
// can be released here without a later message finding it dangling.
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// Each button has three consecutive codes: down, up, double click. The client-area codes lie
// 0x0160 higher, for example 0x00A1 + 0x0160 = 0x0201 for the left button, so one family can be
// mapped to the other by an offset.
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
// The WM_CTLCOLOR codes run without a gap from 0x0132 to 0x0138, so a range test covers the
// family. The handler returns a brush, which must outlive the painting that uses it.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
// lParam holds screen coordinates, unlike the client coordinates of the button messages above, so
// the point must go through ScreenToClient before it is compared with client rectangles.
#define WM_MOUSEWHEEL 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_SIZING 0x0214
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_MOUSEHOVER 0x02A1
#define WM_NCMOUSELEAVE 0x02A2
#define WM_MOUSELEAVE 0x02A3
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318

// --- Styles --------------------------------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME. Testing for a title bar needs (style & WS_CAPTION) ==
// WS_CAPTION, since a plain non-zero test also accepts a window with only a border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. The bit means
// grouping or tab order on a child control and a caption button on a window with a system menu, so
// check the kind of window first.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
// Combines to 0x00CF0000. WS_OVERLAPPED adds nothing because it is zero, so an overlapped window
// is recognised by the absence of WS_POPUP and WS_CHILD, not by a mask test.
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// Combines to 0x80880000. It has WS_BORDER but not WS_DLGFRAME, so the system menu shows only once
// WS_CAPTION is added.
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
// Extended styles live in their own word and reuse values of the plain ones, so the two sets must
// not be mixed. This bit is changed through SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST,
// which also moves the window in the z-order.
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
// Without this class style a quick second press in the client area arrives as another button-down.
// With it the sequence is down, up, double click, up, so the double-click handler must also do
// whatever each press needs.
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// The smallest int, chosen from outside the range of useful coordinates. It asks for a default
// position or size and applies to overlapped windows only.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// --- Window and class longs --------------------------------------------------------------------
#define GWL_WNDPROC (-4)
// The predefined indexes are negative, which leaves offsets from 0 upwards for the extra bytes
// reserved through cbWndExtra.
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
// The GWLP names have the same values as the GWL ones. The width of the access comes from the
// function called, not from the index.
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_HINSTANCE GWL_HINSTANCE
#define GWLP_HWNDPARENT GWL_HWNDPARENT
#define GWLP_ID GWL_ID
#define GWLP_USERDATA GWL_USERDATA

// Class indexes overlap window indexes: -12 is GCL_HCURSOR here but GWL_ID above, and -20 is
// GCL_CBCLSEXTRA or GWL_EXSTYLE. Passing one to the other family's function selects a different
// value without a compile error.
#define GCL_MENUNAME (-8)
#define GCL_HBRBACKGROUND (-10)
#define GCL_HCURSOR (-12)
#define GCL_HICON (-14)
#define GCL_CBWNDEXTRA (-18)
#define GCL_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCL_STYLE (-26)
#define GCW_ATOM (-32)
#define GCL_HICONSM (-34)
#define GCLP_HBRBACKGROUND GCL_HBRBACKGROUND
#define GCLP_HCURSOR GCL_HCURSOR
#define GCLP_HICON GCL_HICON
#define GCLP_WNDPROC GCL_WNDPROC
#define GCLP_HICONSM GCL_HICONSM

// --- Relations ------------------------------------------------------------------------------------
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
// Walking siblings with this command is fragile if the loop body destroys or reorders windows,
// since the next step starts from the changed list. Fetch the next handle first, or use
// EnumChildWindows.
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

#define HWND_TOP (reinterpret_cast<HWND>(0))
// These are small integers in pointer form and must not be dereferenced. HWND_TOP and HWND_DESKTOP
// are both null, so the parameter decides the meaning: a z-order place in SetWindowPos, screen
// coordinates in MapWindowPoints.
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))
#define HWND_MESSAGE (reinterpret_cast<HWND>(-3))
#define HWND_DESKTOP (reinterpret_cast<HWND>(0))

// --- Creation -------------------------------------------------------------------------------------
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    // Bytes shared by the whole class, whereas cbWndExtra below reserves bytes for each window.
    // Both start out as zero.
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // Besides a brush handle this can hold a system colour index plus one, the addition keeping
    // colour 0 distinct from null. Null leaves the erasing to the window procedure.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using LPWNDCLASSA = WNDCLASSA*;
using WNDCLASS = WNDCLASSA;

struct WNDCLASSEXA {
    // Must be sizeof(WNDCLASSEXA) before the call. This field and hIconSm at the end are the only
    // differences from WNDCLASSA, but the leading one shifts the rest, so the two structures
    // cannot be cast to each other.
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};
using LPWNDCLASSEXA = WNDCLASSEXA*;
using WNDCLASSEX = WNDCLASSEXA;

struct CREATESTRUCTA {
    // Carries the last argument of CreateWindowEx unchanged, the usual way to hand an object
    // pointer to the window procedure.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x, the reverse of the CreateWindowEx parameters, so
    // positional initialisation in argument order would swap them.
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCTA = CREATESTRUCTA*;
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

// Passed by pointer with both style messages. A change to styleNew takes effect during
// WM_STYLECHANGING; by WM_STYLECHANGED the style is already set.
struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};
using LPSTYLESTRUCT = STYLESTRUCT*;

// --- Placement ------------------------------------------------------------------------------------
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    // SWP_ bits that say which of the fields above count. A handler of WM_WINDOWPOSCHANGING that
    // edits x or cx must also clear SWP_NOMOVE or SWP_NOSIZE, or the edit is ignored.
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;
using PWINDOWPOS = WINDOWPOS*;

struct NCCALCSIZE_PARAMS {
    // On entry to WM_NCCALCSIZE with wParam TRUE: the new window rectangle, the old window
    // rectangle and the old client rectangle. The handler turns the first into the new client
    // rectangle in place.
    RECT rgrc[3];
    PWINDOWPOS lppos;
};
using LPNCCALCSIZE_PARAMS = NCCALCSIZE_PARAMS*;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    // The track sizes limit dragging by the user, while ptMaxSize and ptMaxPosition describe the
    // maximised window. The structure arrives filled with defaults, so a handler changes only the
    // members it cares about.
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

struct WINDOWPLACEMENT {
    // Set to sizeof(WINDOWPLACEMENT) before calling either placement function.
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    // The restored rectangle, kept even while the window is minimised or maximised, which makes it
    // the one to save between runs. For windows without WS_EX_TOOLWINDOW it is in workspace
    // coordinates, so it should go back through SetWindowPlacement, not SetWindowPos.
    RECT rcNormalPosition;
};
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;
using PWINDOWPLACEMENT = WINDOWPLACEMENT*;

// The SWP_NO bits switch parts off, so flags of 0 move, size, reorder and activate at once. To
// apply only a changed frame style, combine NOSIZE, NOMOVE, NOZORDER and FRAMECHANGED: 0x0001 +
// 0x0002 + 0x0004 + 0x0020 = 0x0027.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000

// Commands are plain numbers, not bits. SW_SHOWNORMAL and SW_NORMAL are both 1, SW_SHOWMAXIMIZED
// and SW_MAXIMIZE both 3, so a switch can list only one name of each pair.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZE_MAXSHOW 3
#define SIZE_MAXHIDE 4

#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002

#define WVR_ALIGNTOP 0x0010
#define WVR_ALIGNLEFT 0x0020
#define WVR_VALIDRECTS 0x0400

// --- Activation, hit codes ------------------------------------------------------------------------
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

#define HTERROR (-2)
// Negative hit codes lose their sign when packed into the low word of lParam, as WM_SETCURSOR
// does: -2 becomes 0xFFFE. Cast the word to a signed 16-bit type before comparing.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
// The sizing edges and corners run from 10 to 17 without a gap, so HTLEFT <= code && code <=
// HTBOTTOMRIGHT tests for all of them.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20
#define HTHELP 21

#define ICON_SMALL 0
#define ICON_BIG 1
#define ICON_SMALL2 2

// --- System commands (test wParam & 0xFFF0) ---------------------------------------------------
#define SC_SIZE 0xF000
// The low four bits can carry a hit code: dragging by the caption sends 0xF010 + HTCAPTION =
// 0xF012, which matches SC_MOVE only after masking.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_CONTEXTHELP 0xF180

// --- Classes and procedures -----------------------------------------------------------------------
ATOM RegisterClassA(const WNDCLASSA* window_class);
ATOM RegisterClassExA(const WNDCLASSEXA* window_class);
// Fails while a window of the class still exists, so destroy the windows first. A module that
// registers classes must do this before its window procedures are unloaded.
BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSA info);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSEXA info);
int GetClassNameA(HWND window, LPSTR buffer, int size);
DWORD GetClassLongA(HWND window, int index);
ULONG_PTR GetClassLongPtrA(HWND window, int index);
ULONG_PTR SetClassLongPtrA(HWND window, int index, LONG_PTR value);

// For a WS_CHILD window the menu argument is the control id cast to HMENU, the value GetDlgCtrlID
// returns. Messages reach the window procedure before this call returns, so the procedure cannot
// rely on the caller having stored the handle yet.
HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
HWND CreateWindowA(LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                   int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Works only on the thread that created the window, and destroys its children and owned windows
// too.
BOOL DestroyWindow(HWND window);

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Used by a replacement procedure to pass messages on to the one it displaced. Call through this
// function instead of the saved pointer, which may be a handle rather than a plain address.
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wparam,
                        LPARAM lparam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Returns once the message is queued, before it is handled, so pointers in wparam or lparam must
// not refer to the caller's locals. SendMessageA waits for the result instead.
BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL InSendMessage();

LONG GetWindowLongA(HWND window, int index);
// Returns the previous value, so 0 can mean failure or a previous value of 0. Clear the last error
// beforehand to tell them apart. Pointers and handles need the LongPtr form, because LONG holds 32
// bits.
LONG SetWindowLongA(HWND window, int index, LONG value);
LONG_PTR GetWindowLongPtrA(HWND window, int index);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);

// --- Look-ups ---------------------------------------------------------------------------------------
BOOL IsWindow(HWND window);
// Also looks at the ancestors: a window with WS_VISIBLE inside a hidden parent counts as not
// visible. Being covered by other windows makes no difference.
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL IsChild(HWND parent, HWND window);
// Gives the owner for an owned popup, so it is not a pure parent query. GetAncestor with GA_PARENT
// leaves owners out.
HWND GetParent(HWND window);
HWND SetParent(HWND window, HWND new_parent);
HWND GetAncestor(HWND window, UINT flags);
HWND GetWindow(HWND window, UINT command);
HWND GetTopWindow(HWND window);
HWND GetDesktopWindow();
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
DWORD GetWindowThreadProcessId(HWND window, LPDWORD process_id);
HWND FindWindowA(LPCSTR class_name, LPCSTR window_name);
HWND FindWindowExA(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name);
BOOL EnumWindows(WNDENUMPROC procedure, LPARAM lparam);
// Visits all descendants, not just direct children, and stops as soon as the callback returns
// FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM lparam);
BOOL EnumThreadWindows(DWORD thread_id, WNDENUMPROC procedure, LPARAM lparam);
// size includes the terminator, so longer text is cut to size - 1 characters. The result excludes
// the terminator.
int GetWindowTextA(HWND window, LPSTR buffer, int size);
int GetWindowTextLengthA(HWND window);
BOOL SetWindowTextA(HWND window, LPCSTR text);

// The names without A, as functions so that class members of the same name are left alone.
inline ATOM RegisterClass(const WNDCLASSA* window_class) { return RegisterClassA(window_class); }
inline ATOM RegisterClassEx(const WNDCLASSEXA* window_class) { return RegisterClassExA(window_class); }
inline BOOL UnregisterClass(LPCSTR class_name, HINSTANCE instance) {
    return UnregisterClassA(class_name, instance);
}
inline BOOL GetClassInfo(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSA info) {
    return GetClassInfoA(instance, class_name, info);
}
inline BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSEXA info) {
    return GetClassInfoExA(instance, class_name, info);
}
inline int GetClassName(HWND window, LPSTR buffer, int size) {
    return GetClassNameA(window, buffer, size);
}
inline DWORD GetClassLong(HWND window, int index) { return GetClassLongA(window, index); }
inline ULONG_PTR GetClassLongPtr(HWND window, int index) { return GetClassLongPtrA(window, index); }
inline ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value) {
    return SetClassLongPtrA(window, index, value);
}
inline HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style,
                           int x, int y, int width, int height, HWND parent, HMENU menu,
                           HINSTANCE instance, LPVOID param) {
    return CreateWindowExA(ex_style, class_name, window_name, style, x, y, width, height, parent,
                           menu, instance, param);
}
inline HWND CreateWindow(LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                         int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                         LPVOID param) {
    return CreateWindowA(class_name, window_name, style, x, y, width, height, parent, menu,
                         instance, param);
}
// Being a separate function, this has a different address from DefWindowProcA, so a stored
// procedure pointer set from one name does not compare equal to the other.
inline LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(window, message, wparam, lparam);
}
inline LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wparam,
                              LPARAM lparam) {
    return CallWindowProcA(procedure, window, message, wparam, lparam);
}
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return SendMessageA(window, message, wparam, lparam);
}
inline BOOL PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return PostMessageA(window, message, wparam, lparam);
}
inline LONG GetWindowLong(HWND window, int index) { return GetWindowLongA(window, index); }
inline LONG SetWindowLong(HWND window, int index, LONG value) {
    return SetWindowLongA(window, index, value);
}
inline LONG_PTR GetWindowLongPtr(HWND window, int index) { return GetWindowLongPtrA(window, index); }
inline LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    return SetWindowLongPtrA(window, index, value);
}
inline HWND FindWindow(LPCSTR class_name, LPCSTR window_name) {
    return FindWindowA(class_name, window_name);
}
inline HWND FindWindowEx(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name) {
    return FindWindowExA(parent, child_after, class_name, window_name);
}
inline int GetWindowText(HWND window, LPSTR buffer, int size) {
    return GetWindowTextA(window, buffer, size);
}
inline int GetWindowTextLength(HWND window) { return GetWindowTextLengthA(window); }
inline BOOL SetWindowText(HWND window, LPCSTR text) { return SetWindowTextA(window, text); }

// --- Placement and geometry -------------------------------------------------------------------
BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int cx, int cy, BOOL repaint);
// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND window, int command);
HDWP BeginDeferWindowPos(int count);
// Continue with the returned handle, since it may differ from the one passed in. On null the batch
// is lost, and EndDeferWindowPos must not be called for it.
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insert_after, int x, int y, int cx, int cy,
                    UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);
// A RECT can be converted as two points with a count of 2. Either window may be null for screen
// coordinates.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
// Grows a desired client rectangle to the window rectangle. Scroll bars are not included, so a
// window with WS_VSCROLL or WS_HSCROLL needs their size added.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style);

// --- Focus, activation, capture, enabling, keyboard state ------------------------------------
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL EnableWindow(HWND window, BOOL enable);
// A pressed key sets the high bit, so the SHORT is negative; the low bit is the toggle state. The
// answer matches the messages already taken from the queue, while GetAsyncKeyState looks at the
// present moment.
SHORT GetKeyState(int virtual_key);
SHORT GetAsyncKeyState(int virtual_key);

// --- Painting -------------------------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    // Non-zero when the background still has to be erased by the painting code.
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// Validates the update region, which ends the stream of WM_PAINT messages. Pair it with EndPaint,
// even when nothing is drawn.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A null rect means the whole client area. This only records the area; drawing waits for WM_PAINT,
// which UpdateWindow can force at once.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ValidateRgn(HWND window, HRGN region);
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND window, HRGN region, BOOL erase);
HDC GetWindowDC(HWND window);

// --- Input -------------------------------------------------------------------------------------
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define WHEEL_DELTA 120
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9

#define INPUT_MOUSE 0
#define INPUT_KEYBOARD 1
#define INPUT_HARDWARE 2

#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_LEFTDOWN 0x0002
#define MOUSEEVENTF_LEFTUP 0x0004
#define MOUSEEVENTF_RIGHTDOWN 0x0008
#define MOUSEEVENTF_RIGHTUP 0x0010
#define MOUSEEVENTF_MIDDLEDOWN 0x0020
#define MOUSEEVENTF_MIDDLEUP 0x0040
#define MOUSEEVENTF_WHEEL 0x0800
#define MOUSEEVENTF_ABSOLUTE 0x8000

#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define KEYEVENTF_UNICODE 0x0004
#define KEYEVENTF_SCANCODE 0x0008

struct MOUSEINPUT {
    LONG dx;
    LONG dy;
    // Holds the signed wheel distance when MOUSEEVENTF_WHEEL is set, so one notch backwards is
    // -120, stored as 0xFFFFFF88.
    DWORD mouseData;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};

struct KEYBDINPUT {
    WORD wVk;
    WORD wScan;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};

struct HARDWAREINPUT {
    DWORD uMsg;
    WORD wParamL;
    WORD wParamH;
};

struct INPUT {
    // Selects the union member that is read: INPUT_MOUSE for mi, INPUT_KEYBOARD for ki,
    // INPUT_HARDWARE for hi.
    DWORD type;
    union {
        MOUSEINPUT mi;
        KEYBDINPUT ki;
        HARDWAREINPUT hi;
    };
};
using LPINPUT = INPUT*;

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// These are integers packed into string pointers by MAKEINTRESOURCEA, so they must not be printed
// or compared as text.
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)

// Input enters the same stage as the backend's: hit-testing, capture, focus and activation
// all run for it. Returns how many events were taken.
UINT SendInput(UINT count, LPINPUT inputs, int size);
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(LPPOINT point);
// Set cbSize first. A request ends once its WM_MOUSELEAVE or WM_MOUSEHOVER is delivered, so ask
// again when the mouse next moves in the window.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT track);
UINT GetDoubleClickTime();
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// --- Rectangles (right and bottom exclusive) ----------------------------------------------------
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, const RECT* source);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Moves each side, so dx counts twice: a width of 10 with dx 2 becomes 14, and negative values
// shrink.
BOOL InflateRect(LPRECT rect, int dx, int dy);
// Returns FALSE and empties the destination when nothing overlaps. Rectangles that merely share an
// edge do not overlap.
BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT destination, const RECT* a, const RECT* b);
// The result must be a rectangle, so b is removed only where it spans a completely in one
// direction. A bite out of a corner or the middle leaves a unchanged.
BOOL SubtractRect(LPRECT destination, const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
// With left 0 and right 10, x = 9 is inside and x = 10 is not, so adjacent rectangles do not both
// claim a point.
BOOL PtInRect(const RECT* rect, POINT point);
