// The entries of a message map. Each ON_WM_xxx entry binds the message to the member function
// with the name and signature the class library gives it (ON_WM_SIZE to
// `void OnSize(UINT nType, int cx, int cy)`); the others name the member function.
#pragma once

// Builds one AFX_MSGMAP_ENTRY initialiser, its values in field order and its comma included, so
// entries simply follow one another in the table. The handler becomes a template argument of
// `call`, which at dispatch unpacks the message, runs the member function and lets the outcome
// decide the answer; leaving the outcome out selects `returned`. `ThisClass` is the alias
// BEGIN_MESSAGE_MAP declares, so entries compile only inside a map, and `fn` must not be an
// overloaded name, since its type is deduced.
#define TANDRO_AFX_ENTRY(message, code, id, last, fn, unpack, ...)                               \
    {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(id),                  \
     static_cast<UINT>(last),                                                                     \
     &::platform::afx::msg::call<&ThisClass::fn, ::platform::afx::msg::unpack                     \
                                     __VA_OPT__(, ::platform::afx::msg::__VA_ARGS__)>},

#define TANDRO_AFX_WM(message, fn, unpack, ...) TANDRO_AFX_ENTRY(message, 0, 0, 0, fn, unpack, __VA_ARGS__)

// Keeps the low 16 bits, the width of an id or code in WM_COMMAND's wParam: an id of -1 is stored
// as 65535, not 4294967295.
#define TANDRO_AFX_ID(id) static_cast<WORD>(id)

// Window messages.
#define ON_WM_CREATE() TANDRO_AFX_WM(WM_CREATE, OnCreate, pointer)
#define ON_WM_NCCREATE() TANDRO_AFX_WM(WM_NCCREATE, OnNcCreate, pointer)
#define ON_WM_DESTROY() TANDRO_AFX_WM(WM_DESTROY, OnDestroy, none)
#define ON_WM_NCDESTROY() TANDRO_AFX_WM(WM_NCDESTROY, OnNcDestroy, none)
// Coordinates are sign-extended, so lParam 0x0014FFF6 arrives as x = -10, y = 20.
#define ON_WM_MOVE() TANDRO_AFX_WM(WM_MOVE, OnMove, position)
// Unlike a position, the extents are unsigned words: lParam 0x02580320 gives cx = 800, cy = 600.
#define ON_WM_SIZE() TANDRO_AFX_WM(WM_SIZE, OnSize, size)
#define ON_WM_ACTIVATE() TANDRO_AFX_WM(WM_ACTIVATE, OnActivate, activate)
#define ON_WM_SETFOCUS() TANDRO_AFX_WM(WM_SETFOCUS, OnSetFocus, wparam_window)
#define ON_WM_KILLFOCUS() TANDRO_AFX_WM(WM_KILLFOCUS, OnKillFocus, wparam_window)
#define ON_WM_ENABLE() TANDRO_AFX_WM(WM_ENABLE, OnEnable, wparam)
#define ON_WM_PAINT() TANDRO_AFX_WM(WM_PAINT, OnPaint, none)
#define ON_WM_CLOSE() TANDRO_AFX_WM(WM_CLOSE, OnClose, none)
#define ON_WM_ERASEBKGND() TANDRO_AFX_WM(WM_ERASEBKGND, OnEraseBkgnd, dc)
#define ON_WM_SYSCOLORCHANGE() TANDRO_AFX_WM(WM_SYSCOLORCHANGE, OnSysColorChange, none)
#define ON_WM_SHOWWINDOW() TANDRO_AFX_WM(WM_SHOWWINDOW, OnShowWindow, wparam_lparam)
#define ON_WM_CANCELMODE() TANDRO_AFX_WM(WM_CANCELMODE, OnCancelMode, none)
// The hit-test word is sign-extended before it becomes a UINT, so HTERROR (-2) arrives as
// 0xFFFFFFFE and still equals the constant converted to UINT.
#define ON_WM_SETCURSOR() TANDRO_AFX_WM(WM_SETCURSOR, OnSetCursor, window_hit_message)
#define ON_WM_MOUSEACTIVATE() TANDRO_AFX_WM(WM_MOUSEACTIVATE, OnMouseActivate, window_hit_message)
#define ON_WM_GETMINMAXINFO() TANDRO_AFX_WM(WM_GETMINMAXINFO, OnGetMinMaxInfo, pointer)
#define ON_WM_ICONERASEBKGND() TANDRO_AFX_WM(WM_ICONERASEBKGND, OnIconEraseBkgnd, dc)
#define ON_WM_DRAWITEM() TANDRO_AFX_WM(WM_DRAWITEM, OnDrawItem, wparam_pointer, answered<TRUE>)
#define ON_WM_QUERYDRAGICON() TANDRO_AFX_WM(WM_QUERYDRAGICON, OnQueryDragIcon, none)
#define ON_WM_WINDOWPOSCHANGING() TANDRO_AFX_WM(WM_WINDOWPOSCHANGING, OnWindowPosChanging, pointer)
#define ON_WM_WINDOWPOSCHANGED() TANDRO_AFX_WM(WM_WINDOWPOSCHANGED, OnWindowPosChanged, pointer)
// When wParam is FALSE, lParam points to a single RECT, so the handler may then touch only the
// first rectangle of the structure.
#define ON_WM_NCCALCSIZE() TANDRO_AFX_WM(WM_NCCALCSIZE, OnNcCalcSize, wparam_pointer)
#define ON_WM_NCHITTEST() TANDRO_AFX_WM(WM_NCHITTEST, OnNcHitTest, screen_point)
// The update region in wParam is not passed on to the handler.
#define ON_WM_NCPAINT() TANDRO_AFX_WM(WM_NCPAINT, OnNcPaint, none)
#define ON_WM_NCACTIVATE() TANDRO_AFX_WM(WM_NCACTIVATE, OnNcActivate, wparam)
#define ON_WM_GETDLGCODE() TANDRO_AFX_WM(WM_GETDLGCODE, OnGetDlgCode, none)
// lParam's low word is the repeat count and its high word the flags: 0x001E0001 gives nRepCnt = 1,
// nFlags = 0x1E.
#define ON_WM_KEYDOWN() TANDRO_AFX_WM(WM_KEYDOWN, OnKeyDown, key)
#define ON_WM_KEYUP() TANDRO_AFX_WM(WM_KEYUP, OnKeyUp, key)
#define ON_WM_CHAR() TANDRO_AFX_WM(WM_CHAR, OnChar, key)
#define ON_WM_SYSKEYDOWN() TANDRO_AFX_WM(WM_SYSKEYDOWN, OnSysKeyDown, key)
#define ON_WM_SYSKEYUP() TANDRO_AFX_WM(WM_SYSKEYUP, OnSysKeyUp, key)
#define ON_WM_SYSCHAR() TANDRO_AFX_WM(WM_SYSCHAR, OnSysChar, key)
#define ON_WM_SYSCOMMAND() TANDRO_AFX_WM(WM_SYSCOMMAND, OnSysCommand, wparam_lparam)
#define ON_WM_TIMER() TANDRO_AFX_WM(WM_TIMER, OnTimer, wparam)
// One entry serves the whole colour family. The control type is the received message minus 0x0132,
// so WM_CTLCOLORSTATIC (0x0138) gives 6.
#define ON_WM_CTLCOLOR() TANDRO_AFX_WM(WM_CTLCOLOR, OnCtlColor, ctl_color)
#define ON_WM_MOUSEMOVE() TANDRO_AFX_WM(WM_MOUSEMOVE, OnMouseMove, mouse)
#define ON_WM_LBUTTONDOWN() TANDRO_AFX_WM(WM_LBUTTONDOWN, OnLButtonDown, mouse)
#define ON_WM_LBUTTONUP() TANDRO_AFX_WM(WM_LBUTTONUP, OnLButtonUp, mouse)
#define ON_WM_LBUTTONDBLCLK() TANDRO_AFX_WM(WM_LBUTTONDBLCLK, OnLButtonDblClk, mouse)
#define ON_WM_RBUTTONDOWN() TANDRO_AFX_WM(WM_RBUTTONDOWN, OnRButtonDown, mouse)
#define ON_WM_RBUTTONUP() TANDRO_AFX_WM(WM_RBUTTONUP, OnRButtonUp, mouse)
#define ON_WM_RBUTTONDBLCLK() TANDRO_AFX_WM(WM_RBUTTONDBLCLK, OnRButtonDblClk, mouse)
#define ON_WM_MBUTTONDOWN() TANDRO_AFX_WM(WM_MBUTTONDOWN, OnMButtonDown, mouse)
#define ON_WM_MBUTTONUP() TANDRO_AFX_WM(WM_MBUTTONUP, OnMButtonUp, mouse)
#define ON_WM_PARENTNOTIFY() TANDRO_AFX_WM(WM_PARENTNOTIFY, OnParentNotify, wparam_lparam)
#define ON_WM_CAPTURECHANGED() TANDRO_AFX_WM(WM_CAPTURECHANGED, OnCaptureChanged, lparam_window)
// A menu asked for from the keyboard has lParam -1, which unpacks to the point (-1, -1) rather
// than a place on the screen.
#define ON_WM_CONTEXTMENU() TANDRO_AFX_WM(WM_CONTEXTMENU, OnContextMenu, window_point)
#define ON_WM_MOUSELEAVE() TANDRO_AFX_WM(WM_MOUSELEAVE, OnMouseLeave, none)

// Any message, to `LRESULT fn(WPARAM, LPARAM)`.
#define ON_MESSAGE(message, fn) TANDRO_AFX_WM(message, fn, wparam_lparam)

// Commands from menus, accelerators and controls (WM_COMMAND), matched by id and code.
#define ON_COMMAND(id, fn) \
    TANDRO_AFX_ENTRY(WM_COMMAND, 0, TANDRO_AFX_ID(id), TANDRO_AFX_ID(id), fn, none)
// The handler must return a value: nonzero ends the dispatch and becomes the answer, zero reports
// the command as not handled.
#define ON_COMMAND_EX(id, fn) \
    TANDRO_AFX_ENTRY(WM_COMMAND, 0, TANDRO_AFX_ID(id), TANDRO_AFX_ID(id), fn, command_id, when_true)
// The handler receives the id, as one function serves every command from `id` to `idLast`.
#define ON_COMMAND_RANGE(id, idLast, fn) \
    TANDRO_AFX_ENTRY(WM_COMMAND, 0, TANDRO_AFX_ID(id), TANDRO_AFX_ID(idLast), fn, command_id)
// The code comes before the id here, and the handler takes no arguments.
#define ON_CONTROL(code, id, fn) \
    TANDRO_AFX_ENTRY(WM_COMMAND, TANDRO_AFX_ID(code), TANDRO_AFX_ID(id), TANDRO_AFX_ID(id), fn, none)
#define ON_CONTROL_RANGE(code, id, idLast, fn)                                                 \
    TANDRO_AFX_ENTRY(WM_COMMAND, TANDRO_AFX_ID(code), TANDRO_AFX_ID(id), TANDRO_AFX_ID(idLast), \
                     fn, command_id)
// BN_CLICKED is 0, the code ON_COMMAND also stores, so both produce the same entry for an id and
// the earlier one in a table wins.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
// Buttons send the focus notifications only with the BS_NOTIFY style.
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
// A static control sends this only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)

// Notifications the parent reflects back to the control that sent them. ON_CONTROL_REFLECT
// consumes the notification; ON_CONTROL_REFLECT_EX's `BOOL fn()` returning FALSE lets the
// parent handle it too.
#define ON_CONTROL_REFLECT(code, fn) \
    TANDRO_AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, TANDRO_AFX_ID(code), 0, 0, fn, none)
#define ON_CONTROL_REFLECT_EX(code, fn) \
    TANDRO_AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, TANDRO_AFX_ID(code), 0, 0, fn, none, when_true)
// The control type again comes from the message number, so `call` has to be given the original
// WM_CTLCOLORxxx message, not the reflected number 0xBC19 that the entry is filed under.
#define ON_WM_CTLCOLOR_REFLECT() \
    TANDRO_AFX_WM(WM_REFLECT_BASE + WM_CTLCOLOR, CtlColor, ctl_color_reflect, when_set)
// `DrawItem` gets only the structure from lParam; the control id in wParam is dropped, and the
// answer is TRUE whatever the handler does.
#define ON_WM_DRAWITEM_REFLECT() \
    TANDRO_AFX_WM(WM_REFLECT_BASE + WM_DRAWITEM, DrawItem, pointer, answered<TRUE>)
