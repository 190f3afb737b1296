// Dialogs built from templates in dialog units, the dialog manager's keyboard interface, and
// message boxes.
#pragma once

#include <platform/win32/messages.h>
#include <platform/win32/types.h>
#include <platform/win32/window.h>

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// The fixed parts of a template; menu, class, caption, font and items follow in memory, all
// text in UTF-16 (also for the A calls). DLGTEMPLATEEX starts with the WORDs 1, 0xFFFF.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
#pragma pack(pop)
using LPDLGTEMPLATEA = DLGTEMPLATE*;
using LPDLGTEMPLATE = DLGTEMPLATE*;
using LPCDLGTEMPLATEA = const DLGTEMPLATE*;
using LPCDLGTEMPLATE = const DLGTEMPLATE*;
using LPDLGITEMTEMPLATE = DLGITEMTEMPLATE*;

#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// The dialog's window bytes: what the dialog procedure answers, the procedure, and a value of
// the program's own. DWL_* name the same places.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC (DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT)))
#define DWLP_USER (DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC)))
#define DWL_MSGRESULT DWLP_MSGRESULT
#define DWL_DLGPROC DWLP_DLGPROC
#define DWL_USER DWLP_USER
// cbWndExtra of a class of the program's own whose windows are dialogs.
#define DLGWINDOWEXTRA 48

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

#define ERROR_INVALID_MSGBOX_STYLE 1438L

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

// --- Creating and running dialogs ----------------------------------------------------------------
// A child template gets `parent` as its parent; a popup gets its top-level window as owner. The
// dialog is created hidden, its controls in template order, then WM_INITDIALOG(first tab stop,
// param) goes to the procedure; WS_VISIBLE in the template shows it. NULL when a template or
// control cannot be made (a malformed template fails with ERROR_INVALID_DATA).
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC procedure,
                        LPARAM param);
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog_template, HWND parent,
                                DLGPROC procedure, LPARAM param);
// As CreateDialog, then shows the dialog and runs its modal loop on the calling thread until
// EndDialog. The owner is disabled meanwhile when it belongs to the calling thread. Returns
// EndDialog's result, or -1 when the dialog cannot be made.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC procedure,
                        LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog_template, HWND parent,
                                DLGPROC procedure, LPARAM param);
// Hides the dialog at once; a modal one's loop ends after the current message and returns
// `result`. A modeless dialog stays until DestroyWindow.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The window procedure of the dialog class (#32770): the dialog procedure first, then the
// dialog manager's own handling.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Tab, arrows, Enter, Escape and mnemonics for the dialog's controls; other messages of the
// dialog and its descendants are translated and dispatched. FALSE for anyone else's messages.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);

// The next (previous) visible, enabled WS_TABSTOP control in template order, wrapping; the
// control itself when no other qualifies.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The same within the control's WS_GROUP group, wrapping inside it.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id);

// Dialog units to pixels with the dialog's font: x * base x / 4, y * base y / 8, rounded.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of dialogs without a font of their own: MAKELONG(x, y).
LONG GetDialogBaseUnits();

// --- Message boxes --------------------------------------------------------------------------------
// A dialog with the text, the buttons of `type` and its icon, owned by `owner`'s top-level
// window, modal to the calling thread: the owner is disabled only when it belongs to this
// thread. Returns the id of the button that ended it, 0 on failure. Ctrl+C copies the box.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// The names without A, as functions so that class members of the same name are left alone.
inline HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM param) {
    return CreateDialogParamA(instance, name, parent, procedure, param);
}
inline HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure) {
    return CreateDialogParamA(instance, name, parent, procedure, 0);
}
inline HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialog_template, HWND parent,
                                      DLGPROC procedure, LPARAM param) {
    return CreateDialogIndirectParamA(instance, dialog_template, parent, procedure, param);
}
inline HWND CreateDialogIndirect(HINSTANCE instance, LPCDLGTEMPLATE dialog_template, HWND parent,
                                 DLGPROC procedure) {
    return CreateDialogIndirectParamA(instance, dialog_template, parent, procedure, 0);
}
inline INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM param) {
    return DialogBoxParamA(instance, name, parent, procedure, param);
}
inline INT_PTR DialogBox(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure) {
    return DialogBoxParamA(instance, name, parent, procedure, 0);
}
inline INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialog_template, HWND parent,
                                      DLGPROC procedure, LPARAM param) {
    return DialogBoxIndirectParamA(instance, dialog_template, parent, procedure, param);
}
inline INT_PTR DialogBoxIndirect(HINSTANCE instance, LPCDLGTEMPLATE dialog_template, HWND parent,
                                 DLGPROC procedure) {
    return DialogBoxIndirectParamA(instance, dialog_template, parent, procedure, 0);
}
inline LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefDlgProcA(dialog, message, wparam, lparam);
}
inline BOOL IsDialogMessage(HWND dialog, LPMSG msg) { return IsDialogMessageA(dialog, msg); }
inline BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetDlgItemTextA(dialog, id, text); }
inline UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    return GetDlgItemTextA(dialog, id, buffer, size);
}
inline LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
    return SendDlgItemMessageA(dialog, id, message, wparam, lparam);
}
inline int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return MessageBoxA(owner, text, caption, type);
}
