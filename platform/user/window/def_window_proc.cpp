// DefWindowProc: what a window does with a message its procedure leaves to the system.
#include <algorithm>
#include <array>

#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

#include "user/geometry/rects.h"
#include "user/input/cursors.h"
#include "user/input/focus.h"
#include "user/menu/system_menu.h"
#include "user/paint/nonclient.h"
#include "user/paint/top_level.h"
#include "user/window/def_window_proc.h"
#include "user/window/frame.h"
#include "user/window/send.h"
#include "user/window/show.h"
#include "user/window/frame_tracking.h"
#include "user/window/text.h"
#include "user/window/window_pos.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// The point a mouse message carries in its lParam (signed: it may lie left of or above 0).
POINT point_of(LPARAM lparam) {
    // The SHORT casts restore the sign: a high word of 0xFFF6 gives y = -10, not 65526, as happens
    // on a monitor above the primary one.
    return POINT{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))};
}

using Handler = LRESULT (*)(Window&, WPARAM, LPARAM);

// Works out the client rectangle inside a given window rectangle. A minimized window has an empty
// one at its top left corner: 10, 20, 200, 100 becomes 10, 20, 10, 20.
RECT client_for(const Window& window, const RECT& rect) {
    WindowLock lock(window_mutex());
    if (window.style & WS_MINIMIZE) return RECT{rect.left, rect.top, rect.left, rect.top};
    return client_of(rect, window.style, window.ex_style);
}

// Stores the title from the creation structure. The TRUE matters: create_window takes a zero
// answer to WM_NCCREATE as a refusal and destroys the window.
LRESULT on_nccreate(Window& window, WPARAM, LPARAM lparam) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    if (!cs) return TRUE;
    set_text(window, cs->lpszName);
    // The backend learnt of the window before its text was set.
    bool top_level;
    {
        WindowLock lock(window_mutex());
        top_level = !window.is_child();
    }
    if (top_level) top_level_retitled(window);
    return TRUE;
}

LRESULT on_nccalcsize(Window& window, WPARAM wparam, LPARAM lparam) {
    if (!lparam) return 0;
    // Both forms of the message start with a window rectangle that is overwritten with the client
    // one. create_window uses the plain RECT form, with wParam FALSE.
    RECT& rect = wparam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]
                        : *reinterpret_cast<RECT*>(lparam);
    rect = client_for(window, rect);
    return 0;
}

// WM_MOVE and WM_SIZE are derived here, so a procedure that handles WM_WINDOWPOSCHANGED without
// passing it on gets neither from this change. The client rectangle is copied first, because the
// lock must not be held while the procedure runs.
LRESULT on_windowposchanged(Window& window, WPARAM, LPARAM lparam) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
    if (!pos) return 0;
    RECT client;
    {
        WindowLock lock(window_mutex());
        client = window.client;
    }
    if (!(pos->flags & swp_noclientmove))
        call_procedure(window, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    if (!(pos->flags & swp_noclientsize))
        call_procedure(window, WM_SIZE, size_kind(window), MAKELPARAM(width(client), height(client)));
    return 0;
}

// Destruction is only the default answer: a procedure that keeps WM_CLOSE to itself keeps the
// window open.
LRESULT on_close(Window& window, WPARAM, LPARAM) {
    DestroyWindow(window.handle);
    return 0;
}

// Where the system menu opens: below the caption icon, inside the frame.
POINT system_menu_corner(const Window& window) {
    RECT r{};
    GetWindowRect(window.handle, &r);
    return POINT{r.left + GetSystemMetrics(SM_CXFIXEDFRAME),
                 r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION)};
}

// Carries out system menu commands, whether they come from the menu, the keyboard handlers below
// or a press on the caption icon. Commands not listed are ignored.
LRESULT on_syscommand(Window& window, WPARAM wparam, LPARAM lparam) {
    // The low four bits are the system's own.
    switch (wparam & 0xFFF0) {
    case SC_MOUSEMENU: open_system_menu(window.handle, system_menu_corner(window)); break;
    case SC_KEYMENU:
        if (lparam == ' ') open_system_menu(window.handle, system_menu_corner(window), true);
        break;
    // Goes through the window's own procedure rather than straight to DestroyWindow, so the window
    // can ask the user or decline.
    case SC_CLOSE: call_procedure(window, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: show_window(window, SW_MINIMIZE); break;
    case SC_MAXIMIZE: show_window(window, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: show_window(window, SW_RESTORE); break;
    default: break;
    }
    return 0;
}

// Climbs the parent links while the window is a child, under one lock so the chain cannot change
// midway. A window that is not a child gives its own handle.
HWND top_level_of(Window& window) {
    WindowLock lock(window_mutex());
    Window* top = &window;
    while (top->is_child() && top->parent) top = top->parent;
    return top->handle;
}

LRESULT on_syskeydown(Window& window, WPARAM wparam, LPARAM) {
    // Alt+F4 in a child closes the whole top-level window. The command is posted, so the key
    // message is finished before the close begins.
    if (wparam == VK_F4) PostMessageA(top_level_of(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// Alt+Space: the system menu of the top-level window, wherever the focus is.
LRESULT on_syschar(Window& window, WPARAM wparam, LPARAM) {
    if (wparam == ' ') SendMessageA(top_level_of(window), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    return 0;
}

// Stores the text, then tells the backend about a new top-level title and repaints the frame if a
// caption is on show. Both style facts are read in one lock, which is dropped before drawing.
LRESULT on_settext(Window& window, WPARAM, LPARAM lparam) {
    set_text(window, reinterpret_cast<LPCSTR>(lparam));
    bool captioned;
    bool top_level;
    {
        WindowLock lock(window_mutex());
        captioned = has_caption(window.style) && window.visible();
        top_level = !window.is_child();
    }
    if (top_level) top_level_retitled(window);
    if (captioned) draw_frame(window, GetActiveWindow() == window.handle);
    return TRUE;
}

LRESULT on_paint(Window& window, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    // The empty BeginPaint and EndPaint pair validates the update region; without it the system
    // would go on producing WM_PAINT for the same area.
    BeginPaint(window.handle, &paint);
    EndPaint(window.handle, &paint);
    return 0;
}

// A class brush may name a system colour as (HBRUSH)(COLOR_x + 1).
HBRUSH real_brush(HBRUSH brush) {
    const auto value = reinterpret_cast<ULONG_PTR>(brush);
    // The + 1 keeps colour 0 apart from a null brush. COLOR_WINDOW is 5, so a class brush of 6
    // yields GetSysColorBrush(5); larger values are real brush handles and pass through unchanged.
    return value >= 1 && value <= COLOR_MENUBAR + 1 ? GetSysColorBrush(static_cast<int>(value - 1))
                                                     : brush;
}

LRESULT on_erasebkgnd(Window& window, WPARAM wparam, LPARAM) {
    HBRUSH brush;
    RECT client;
    {
        WindowLock lock(window_mutex());
        brush = window.window_class->background;
        client = at_origin(window.client);
    }
    // A class without a brush leaves the background to the window, and 0 reports that nothing was
    // erased.
    if (!brush) return 0;
    FillRect(reinterpret_cast<HDC>(wparam), &client, real_brush(brush));
    return 1;
}

LRESULT on_ncpaint(Window& window, WPARAM, LPARAM) {
    draw_frame(window, GetActiveWindow() == window.handle);
    return 0;
}

LRESULT on_nchittest(Window& window, WPARAM, LPARAM lparam) {
    return hit_test(window, point_of(lparam));
}

LRESULT on_gettext(Window& window, WPARAM wparam, LPARAM lparam) {
    return copy_text(text_of(window), reinterpret_cast<LPSTR>(lparam), static_cast<int>(wparam));
}

LRESULT on_gettextlength(Window& window, WPARAM, LPARAM) {
    return static_cast<LRESULT>(text_of(window).size());
}

LRESULT on_seticon(Window& window, WPARAM wparam, LPARAM lparam) {
    WindowLock lock(window_mutex());
    // Each wParam other than ICON_SMALL selects the big icon. The old handle goes back to the
    // caller and is not destroyed here.
    HICON& slot = wparam == ICON_SMALL ? window.small_icon : window.big_icon;
    const HICON previous = slot;
    slot = reinterpret_cast<HICON>(lparam);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT on_geticon(Window& window, WPARAM wparam, LPARAM) {
    WindowLock lock(window_mutex());
    // ICON_BIG and ICON_SMALL report just their own slot, possibly null. Other values prefer the
    // small icon and fall back to the big one.
    const HICON icon = wparam == ICON_BIG ? window.big_icon
                       : wparam == ICON_SMALL ? window.small_icon
                                              : (window.small_icon ? window.small_icon : window.big_icon);
    return reinterpret_cast<LRESULT>(icon);
}

LRESULT on_querydragicon(Window& window, WPARAM, LPARAM) {
    WindowLock lock(window_mutex());
    // Prefers the icon set on the window over the one of its class.
    return reinterpret_cast<LRESULT>(window.big_icon ? window.big_icon : window.window_class->icon);
}

// Messages a child passes up to its parent when it does not handle them itself.
LRESULT to_parent(Window& window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Returns 0 for a window that is no child or has no parent, which callers read as "nobody
    // answered". The parent's procedure may pass the message on in turn, so it climbs one level
    // per call. The lock ends before the send because the receiving handlers take it themselves.
    Window* parent;
    {
        WindowLock lock(window_mutex());
        if (!window.is_child() || !window.parent) return 0;
        parent = window.parent;
    }
    return send_to(*parent, message, wparam, lparam);
}

LRESULT on_activate(Window& window, WPARAM wparam, LPARAM) {
    bool minimized;
    {
        WindowLock lock(window_mutex());
        minimized = (window.style & WS_MINIMIZE) != 0;
    }
    // Only the low word holds the activation state; the high word carries the minimized flag. A
    // minimized window is activated without getting the focus.
    if (LOWORD(wparam) != WA_INACTIVE && !minimized) set_focus(window.handle);
    return 0;
}

LRESULT on_cancelmode(Window& window, WPARAM, LPARAM) {
    // Another window may hold the capture, and that one must keep it.
    if (GetCapture() == window.handle) ReleaseCapture();
    return 0;
}

LRESULT on_mouseactivate(Window& window, WPARAM wparam, LPARAM lparam) {
    // A nonzero answer from the parent wins. A top-level window that leaves the message to this
    // handler answers MA_ACTIVATE, so a click in its child activates it.
    if (const LRESULT parent = to_parent(window, WM_MOUSEACTIVATE, wparam, lparam)) return parent;
    return MA_ACTIVATE;
}

LRESULT on_ncactivate(Window& window, WPARAM wparam, LPARAM) {
    bool shown;
    {
        WindowLock lock(window_mutex());
        shown = window.visible();
    }
    // The look follows wParam, the state being switched to, and not GetActiveWindow as in the
    // other frame repaints. A hidden window is not drawn, and TRUE lets the change go ahead.
    if (shown) draw_frame(window, wparam != FALSE);
    return TRUE;
}

// The cursor for a hit code: the class cursor over the client area, the sizing arrows over
// the sizing borders, the arrow elsewhere.
LPCSTR cursor_for(LRESULT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
    }
}

LRESULT on_setcursor(Window& window, WPARAM wparam, LPARAM lparam) {
    // The parent may choose first.
    if (to_parent(window, WM_SETCURSOR, wparam, lparam)) return TRUE;
    // Hit codes can be negative, such as HTTRANSPARENT (-1), so the word is widened with its sign.
    const auto hit = static_cast<SHORT>(LOWORD(lparam));
    if (hit == HTCLIENT) {
        HCURSOR cursor;
        {
            WindowLock lock(window_mutex());
            cursor = window.window_class->cursor;
        }
        if (!cursor) return FALSE;
        SetCursor(cursor);
        return TRUE;
    }
    SetCursor(system_cursor(cursor_for(hit)));
    return TRUE;
}

LRESULT on_nclbuttondown(Window& window, WPARAM wparam, LPARAM lparam) {
    // A press on the caption icon becomes a system command, sent through the procedure so the
    // window can intercept it. SC_MOUSEMENU + HTSYSMENU is 0xF090 + 3 = 0xF093, and on_syscommand
    // masks the 3 off again.
    if (wparam == HTSYSMENU) return call_procedure(window, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lparam);
    track_non_client_press(window, static_cast<LRESULT>(wparam), point_of(lparam));
    return 0;
}

// A right click asks the window under it for a context menu (lParam on the screen).
LRESULT on_rbuttonup(Window& window, WPARAM, LPARAM lparam) {
    POINT at = point_of(lparam);
    // WM_RBUTTONUP carries client coordinates and WM_CONTEXTMENU screen ones, hence the
    // conversion; the non-client version below already has screen coordinates and forwards lParam
    // as it is.
    ClientToScreen(window.handle, &at);
    return call_procedure(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.handle), MAKELPARAM(at.x, at.y));
}

LRESULT on_ncrbuttonup(Window& window, WPARAM, LPARAM lparam) {
    return call_procedure(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.handle), lparam);
}

// Children leave the context menu to their parents; a top-level window's own is its system
// menu, over the caption and its icon, opened where the click was.
LRESULT on_contextmenu(Window& window, WPARAM wparam, LPARAM lparam) {
    bool child;
    {
        WindowLock lock(window_mutex());
        child = window.is_child();
    }
    // wParam still names the window that was clicked, so an ancestor can tell which child the menu
    // is for.
    if (child) return to_parent(window, WM_CONTEXTMENU, wparam, lparam);
    // -1 comes from the keyboard, which has no caption to point at.
    if (static_cast<DWORD>(lparam) == 0xFFFFFFFF) return 0;
    const POINT at = point_of(lparam);
    // Asks the window's own procedure, so a window that answers WM_NCHITTEST itself decides what
    // counts as its caption.
    const LRESULT hit = call_procedure(window, WM_NCHITTEST, 0, lparam);
    if (hit == HTCAPTION || hit == HTSYSMENU) open_system_menu(window.handle, at);
    return 0;
}

LRESULT on_mousewheel(Window& w, WPARAM wp, LPARAM lp) { return to_parent(w, WM_MOUSEWHEEL, wp, lp); }
LRESULT on_help(Window& w, WPARAM wp, LPARAM lp) { return to_parent(w, WM_HELP, wp, lp); }

// The colours of a control DefWindowProc gives when the parent does not choose: window
// colours for edits and list boxes, the 3-D face for the rest.
LRESULT control_colours(HDC dc, int background) {
    // The text background colour and the returned brush come from the same system colour, so text
    // drawn opaquely blends into the filled control. The brush belongs to the system and must not
    // be deleted.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}
LRESULT on_ctlcolor_window(Window&, WPARAM wp, LPARAM) { return control_colours(reinterpret_cast<HDC>(wp), COLOR_WINDOW); }
LRESULT on_ctlcolor_face(Window&, WPARAM wp, LPARAM) { return control_colours(reinterpret_cast<HDC>(wp), COLOR_3DFACE); }
LRESULT on_ctlcolor_scrollbar(Window&, WPARAM wp, LPARAM) { return control_colours(reinterpret_cast<HDC>(wp), COLOR_SCROLLBAR); }

struct Entry {
    UINT message;
    Handler handler;
};

// The order here is free, since `sorted` arranges the table, but a message may appear only once:
// the search stops at one entry, and the sort does not keep equal ones in order.
constexpr Entry unsorted[] = {
        {WM_NCCREATE, &on_nccreate},
        {WM_NCCALCSIZE, &on_nccalcsize},
        {WM_WINDOWPOSCHANGED, &on_windowposchanged},
        {WM_CLOSE, &on_close},
        {WM_SYSCOMMAND, &on_syscommand},
        {WM_SYSKEYDOWN, &on_syskeydown},
        {WM_SYSCHAR, &on_syschar},
        {WM_SETTEXT, &on_settext},
        {WM_GETTEXT, &on_gettext},
        {WM_GETTEXTLENGTH, &on_gettextlength},
        {WM_SETICON, &on_seticon},
        {WM_GETICON, &on_geticon},
        {WM_QUERYDRAGICON, &on_querydragicon},
        {WM_CONTEXTMENU, &on_contextmenu},
        {WM_MOUSEWHEEL, &on_mousewheel},
        {WM_HELP, &on_help},
        {WM_ACTIVATE, &on_activate},
        {WM_PAINT, &on_paint},
        {WM_ERASEBKGND, &on_erasebkgnd},
        {WM_NCPAINT, &on_ncpaint},
        {WM_NCHITTEST, &on_nchittest},
        {WM_SETCURSOR, &on_setcursor},
        {WM_NCLBUTTONDOWN, &on_nclbuttondown},
        {WM_RBUTTONUP, &on_rbuttonup},
        {WM_NCRBUTTONUP, &on_ncrbuttonup},
        {WM_CANCELMODE, &on_cancelmode},
        {WM_MOUSEACTIVATE, &on_mouseactivate},
        {WM_NCACTIVATE, &on_ncactivate},
        {WM_CTLCOLORMSGBOX, &on_ctlcolor_face},
        {WM_CTLCOLOREDIT, &on_ctlcolor_window},
        {WM_CTLCOLORLISTBOX, &on_ctlcolor_window},
        {WM_CTLCOLORBTN, &on_ctlcolor_face},
        {WM_CTLCOLORDLG, &on_ctlcolor_face},
        {WM_CTLCOLORSCROLLBAR, &on_ctlcolor_scrollbar},
        {WM_CTLCOLORSTATIC, &on_ctlcolor_face},
};

// Sorted by message number for a binary search.
template <std::size_t N>
constexpr std::array<Entry, N> sorted(const Entry (&entries)[N]) {
    // The source array is const, so it is copied and the copy sorted.
    std::array<Entry, N> table = std::to_array(entries);
    std::sort(table.begin(), table.end(),
              [](const Entry& a, const Entry& b) { return a.message < b.message; });
    return table;
}

// Being constexpr, the table is sorted at compile time, so it is ready before any window exists
// and needs no lock.
constexpr auto handlers = sorted(unsorted);

} // namespace

// Finds the handler of a message and runs it on the calling thread. Messages outside the table get
// 0, so a new default needs a handler and a table line.
LRESULT def_window_proc(Window& window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto it = std::lower_bound(handlers.begin(), handlers.end(), message,
                                     [](const Entry& e, UINT m) { return e.message < m; });
    // The search gives the first entry not below the message, which need not be a match: WM_TIMER
    // (0x113) lands on WM_CTLCOLORMSGBOX (0x132), and WM_USER (0x400) runs off the end.
    if (it == handlers.end() || it->message != message) return 0;
    return it->handler(window, wparam, lparam);
}

} // namespace platform::user

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    if (platform::user::Window* own = platform::user::own_window(handle))
        return platform::user::def_window_proc(*own, message, wparam, lparam);
    // The result is held in a local for the whole call, so the window object outlives a handler
    // that destroys it, such as the one for WM_CLOSE. A handle that names no window gives 0.
    const auto window = platform::user::window_of(handle);
    return window ? platform::user::def_window_proc(*window, message, wparam, lparam) : 0;
}

LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(handle, message, wparam, lparam);
}
