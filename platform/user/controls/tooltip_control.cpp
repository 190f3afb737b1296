// The tooltip window procedure. The control sees the mouse only through TTM_RELAYEVENT: when
// the mouse rests on a tool for the initial delay it shows the tool's text beside the cursor,
// and hides it on a click, when the mouse leaves the tool, or after the autopop delay.
#include "user/controls/tooltip_class.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include <platform/win32/controls.h>
#include <platform/win32/gdi.h>
#include <platform/win32/resource.h>
#include <platform/win32/window.h>

#include "user/controls/tooltip_paint.h"
#include "user/controls/tooltip_tools.h"
#include "user/window/system_class.h"

namespace platform::user {

namespace {

// The initial delay is the double-click time, as the platform sets it; the others follow it.
constexpr UINT autopop_factor = 10;
// A double-click time of 500 ms gives an initial delay of 500, an autopop delay of 5000 and a
// reshow delay of 100.
constexpr UINT reshow_divisor = 5;
constexpr UINT_PTR show_timer = 1;
constexpr UINT_PTR pop_timer = 2;
// While the mouse is on a tool the cursor is watched, so that leaving it to a window whose
// messages are not relayed still hides the tip.
constexpr UINT_PTR watch_timer = 3;
constexpr UINT watch_interval = 100;
constexpr std::size_t legacy_text_capacity = 80; // what the first TOOLINFO users allowed for

// One per tooltip window: created in WM_NCCREATE, kept as a pointer in the window bytes and
// deleted in WM_NCDESTROY. `current` and `shown` are positions in the tool list, with -1 for none,
// so both must be reset before a tool is removed.
struct Tooltip {
    ToolList tools;
    bool active = true;
    int max_width = -1;
    // Declared before the delays because members are initialised in order and the three below are
    // computed from it. It also stays as the value that a negative delay restores.
    const UINT default_initial = GetDoubleClickTime();
    UINT initial = default_initial;
    UINT autopop = default_initial * autopop_factor;
    UINT reshow = default_initial / reshow_divisor;
    COLORREF background = GetSysColor(COLOR_INFOBK);
    COLORREF text_colour = GetSysColor(COLOR_INFOTEXT);
    HFONT font = nullptr;
    int current = -1;        // the tool under the mouse
    int shown = -1;          // the tool whose tip is showing
    bool suppressed = false; // clicked: no tip until the mouse moves to another tool
    POINT cursor{};          // screen coordinates of the last relayed mouse message
};

// Null before WM_NCCREATE and after WM_NCDESTROY.
Tooltip* state_of(HWND window) { return reinterpret_cast<Tooltip*>(GetWindowLongPtrA(window, 0)); }

DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

// Sent, not posted: the tool's window has handled the notification by the time this returns, and
// its handler may send messages back to the tooltip.
void notify(HWND tooltip, const Tool& tool, UINT code) {
    NMHDR header{tooltip, tool.id, code};
    SendMessageA(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header));
}

std::string loaded_string(HINSTANCE instance, UINT id) {
    char buffer[1024];
    const int n = LoadStringA(instance, id, buffer, sizeof buffer);
    // A missing string gives length 0 and so an empty text, which shows no tip. A string too long
    // for the buffer is cut.
    return std::string(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

// The text to show now: callback tools are asked each time (TTN_GETDISPINFO).
std::string text_of(HWND tooltip, const Tool& tool) {
    // A string resource goes before stored text, and the tool's window is asked only when neither
    // applies.
    if (tool.text_resource) return loaded_string(tool.instance, tool.text_resource);
    if (!tool.text_callback) return tool.text;
    NMTTDISPINFOA info{};
    info.hdr = NMHDR{tooltip, tool.id, TTN_GETDISPINFOA};
    info.uFlags = tool.flags;
    info.lParam = tool.lparam;
    SendMessageA(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    // The handler may fill the whole szText array without a terminator, so the length is bounded
    // by the array.
    if (!info.lpszText) return std::string(info.szText, ::strnlen(info.szText, sizeof info.szText));
    // The answer may also be a resource number in place of a pointer, to be loaded from the
    // instance the handler gave.
    if (IS_INTRESOURCE(info.lpszText))
        return loaded_string(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)));
    // This value is a marker, not a readable string; as an answer it counts as no text.
    if (info.lpszText == LPSTR_TEXTCALLBACKA) return {};
    return info.lpszText;
}

// Used both to measure the tip and to paint it, so that the window's size fits what is drawn in
// it.
TipLook look_of(HWND tooltip, const Tooltip& state, std::string text) {
    TipLook look;
    look.text = std::move(text);
    look.font = state.font;
    look.background = state.background;
    look.text_colour = state.text_colour;
    look.max_width = state.max_width;
    look.balloon = (style_of(tooltip) & TTS_BALLOON) != 0;
    look.no_prefix = (style_of(tooltip) & TTS_NOPREFIX) != 0;
    return look;
}

// Below the cursor's arrow, or centred under the tool with TTF_CENTERTIP; kept on the screen.
POINT tip_position(const Tooltip& state, const Tool& tool, SIZE size) {
    // Two thirds of the cursor's height clears the arrow: a 32 pixel cursor puts the tip 21 pixels
    // below the hot spot.
    POINT at{state.cursor.x, state.cursor.y + GetSystemMetrics(SM_CYCURSOR) * 2 / 3};
    if (tool.flags & TTF_CENTERTIP) {
        RECT area = tool.rect;
        // With TTF_IDISHWND the tool's id is itself a window handle, and that window's whole
        // client area is the tool.
        const HWND window = (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.window;
        if (tool.flags & TTF_IDISHWND) GetClientRect(window, &area);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
        // Both edges are screen coordinates by now. For an area from 100 to 200 and a tip 60 wide,
        // x is (300 - 60) / 2 = 120.
        at = POINT{(area.left + area.right - size.cx) / 2, area.bottom + 2};
    }
    const LONG screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    // A tip that would run off the bottom goes above the cursor instead. On a 1080 high screen
    // with the cursor at 1070, a 20 high tip moves to 1048.
    if (at.y + size.cy > screen_h) at.y = state.cursor.y - size.cy - 2;
    // The inner max keeps the upper limit from falling below 0 for a tip wider than the screen,
    // since std::clamp needs ordered limits. Such a tip starts at the left edge.
    at.x = std::clamp<LONG>(at.x, 0, std::max<LONG>(0, screen_w - size.cx));
    at.y = std::clamp<LONG>(at.y, 0, std::max<LONG>(0, screen_h - size.cy));
    return at;
}

void pop(HWND tooltip, Tooltip& state) {
    // Comes before the test below, so that a tip still waiting for its delay is cancelled too.
    KillTimer(tooltip, show_timer);
    if (state.shown < 0) return;
    KillTimer(tooltip, pop_timer);
    ShowWindow(tooltip, SW_HIDE);
    // Cleared before the notification, so a handler that pops the tip again finds nothing showing.
    const int was = std::exchange(state.shown, -1);
    if (was < static_cast<int>(state.tools.all().size())) notify(tooltip, state.tools.all()[static_cast<std::size_t>(was)], TTN_POP);
}

void show(HWND tooltip, Tooltip& state) {
    if (state.current < 0 || !state.active || state.suppressed) return;
    const Tool& tool = state.tools.all()[static_cast<std::size_t>(state.current)];
    const TipLook look = look_of(tooltip, state, text_of(tooltip, tool));
    // An empty text leaves `shown` at -1: no window appears and no TTN_SHOW is sent.
    if (look.text.empty()) return;
    const SIZE size = tip_size(look);
    const POINT at = tip_position(state, tool, size);
    // Set before the window becomes visible, because WM_PAINT draws nothing while `shown` is
    // negative.
    state.shown = state.current;
    SetWindowPos(tooltip, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    InvalidateRect(tooltip, nullptr, TRUE);
    notify(tooltip, tool, TTN_SHOW);
    SetTimer(tooltip, pop_timer, state.autopop, nullptr);
}

// Without TTS_ALWAYSTIP tips show only while the window that owns the control is active.
bool may_show(HWND tooltip) {
    if (style_of(tooltip) & TTS_ALWAYSTIP) return true;
    // GetActiveWindow sees only the calling thread's windows, so it is null while another program
    // is in front.
    const HWND active = GetActiveWindow();
    const HWND owner = GetWindow(tooltip, GW_OWNER);
    // Comparing the root owners lets a dialog owned by the same main window count as active too. A
    // tooltip without an owner never passes.
    return active && owner && GetAncestor(active, GA_ROOTOWNER) == GetAncestor(owner, GA_ROOTOWNER);
}

bool is_button(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK ||
           message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK ||
           message == WM_MBUTTONDOWN || message == WM_MBUTTONUP || message == WM_MBUTTONDBLCLK;
}

// Follows the mouse from tool to tool. Entering a tool starts the show timer and the watch timer;
// leaving it or pressing a button hides the tip. Messages other than mouse moves, buttons and
// WM_MOUSELEAVE are ignored.
void relay(HWND tooltip, Tooltip& state, const MSG& msg) {
    const bool leave = msg.message == WM_MOUSELEAVE;
    if (msg.message != WM_MOUSEMOVE && !leave && !is_button(msg.message)) return;
    // The signed casts keep positions left of or above the window, which occur during capture:
    // 0xFFFB is -5, not 65531.
    POINT client{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
    // WM_MOUSELEAVE carries no position, so it counts as being on no tool.
    const int tool = leave ? -1 : state.tools.tool_at(msg.hwnd, client);
    if (!leave) {
        state.cursor = client;
        ClientToScreen(msg.hwnd, &state.cursor);
    }
    if (is_button(msg.message)) {
        pop(tooltip, state);
        // Remembering the clicked tool makes later moves on it look like no change, so the
        // suppression lasts until another tool, or none, is under the mouse.
        state.current = tool;
        state.suppressed = true;
        return;
    }
    if (tool != state.current) {
        // Read before pop, which resets `shown`. Going straight from one visible tip to the next
        // tool uses the shorter reshow delay.
        const bool was_showing = state.shown >= 0;
        pop(tooltip, state);
        state.current = tool;
        state.suppressed = false;
        if (tool >= 0) SetTimer(tooltip, watch_timer, watch_interval, nullptr);
        else KillTimer(tooltip, watch_timer);
        if (tool >= 0 && state.active && may_show(tooltip))
            SetTimer(tooltip, show_timer, was_showing ? state.reshow : state.initial, nullptr);
        return;
    }
    // The mouse must come to rest on the tool: each move starts the wait again.
    if (tool >= 0 && state.shown < 0 && !state.suppressed && state.active && may_show(tooltip))
        SetTimer(tooltip, show_timer, state.initial, nullptr);
}

// Returns to the state of a mouse on no tool. The next relayed move over a tool then counts as
// entering it and starts a fresh wait.
void forget_current(HWND tooltip, Tooltip& state) {
    pop(tooltip, state);
    KillTimer(tooltip, watch_timer);
    state.current = -1;
    state.suppressed = false;
}

// The tool under the cursor now, wherever the cursor is.
int tool_under_cursor(const Tooltip& state) {
    POINT at{};
    // A failure returns -1, which the watch timer takes as having left the tool.
    if (!GetCursorPos(&at)) return -1;
    const HWND window = WindowFromPoint(at);
    if (!window) return -1;
    ScreenToClient(window, &at);
    return state.tools.tool_at(window, at);
}

LRESULT set_delay(Tooltip& state, WPARAM which, LPARAM lparam) {
    // The delay is the signed low word, so 0xFFFF reads as -1 and restores the default; the
    // largest delay is 32767 ms.
    const int requested = static_cast<SHORT>(LOWORD(lparam));
    const UINT ms = requested < 0 ? state.default_initial : static_cast<UINT>(requested);
    switch (which) {
    case TTDT_INITIAL: state.initial = ms; break;
    // Autopop and reshow have defaults of their own, so for them a negative request cannot use
    // `ms`.
    case TTDT_AUTOPOP: state.autopop = requested < 0 ? state.default_initial * autopop_factor : ms; break;
    case TTDT_RESHOW: state.reshow = requested < 0 ? state.default_initial / reshow_divisor : ms; break;
    default: // TTDT_AUTOMATIC: the others follow the initial delay
        // A request for 200 gives an initial delay of 200, an autopop delay of 2000 and a reshow
        // delay of 40.
        state.initial = ms;
        state.autopop = ms * autopop_factor;
        state.reshow = ms / reshow_divisor;
        break;
    }
    return 0;
}

LRESULT get_delay(const Tooltip& state, WPARAM which) {
    switch (which) {
    case TTDT_AUTOPOP: return state.autopop;
    case TTDT_RESHOW: return state.reshow;
    default: return state.initial;
    }
}

LRESULT on_tool_message(HWND tooltip, Tooltip& state, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* info = reinterpret_cast<TOOLINFOA*>(lparam);
    // Checks and converts the caller's structure once for all tool messages; without a result none
    // of them does anything.
    const auto given = tool_from(info);
    if (message == TTM_ADDTOOLA) return given && state.tools.add(*given) ? TRUE : FALSE;
    if (!given) return 0;
    if (message == TTM_DELTOOLA) {
        // Must come before the removal: `current` and `shown` could otherwise name another tool or
        // lie past the end. The tip is hidden whichever tool is removed.
        forget_current(tooltip, state);
        state.tools.remove(given->window, given->id);
        return 0;
    }
    Tool* tool = state.tools.find(given->window, given->id);
    if (!tool) return 0;
    switch (message) {
    case TTM_NEWTOOLRECTA: tool->rect = given->rect; return 0;
    case TTM_UPDATETIPTEXTA:
        set_tool_text(*tool, info->lpszText, info->hinst);
        // Addresses are compared to see whether the changed tool is the one showing. Hiding and
        // showing again measures the new text and restarts the autopop time.
        if (state.shown >= 0 && &state.tools.all()[static_cast<std::size_t>(state.shown)] == tool) {
            pop(tooltip, state);
            show(tooltip, state);
        }
        return 0;
    case TTM_SETTOOLINFOA: *tool = *given; return 0;
    case TTM_GETTOOLINFOA: fill_tool_info(*tool, info, legacy_text_capacity); return TRUE;
    default: // TTM_GETTEXTA: wParam is the buffer's size, 0 from callers of the first layout
        fill_tool_info(*tool, info, wparam ? wparam : legacy_text_capacity);
        return 0;
    }
}

LRESULT on_message(HWND tooltip, Tooltip& state, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case TTM_ACTIVATE:
        state.active = wparam != 0;
        // Forgetting the tool here means that after reactivation the first move over it starts the
        // wait anew.
        if (!state.active) forget_current(tooltip, state);
        return 0;
    case TTM_ADDTOOLA:
    case TTM_DELTOOLA:
    case TTM_NEWTOOLRECTA:
    case TTM_UPDATETIPTEXTA:
    case TTM_SETTOOLINFOA:
    case TTM_GETTOOLINFOA:
    case TTM_GETTEXTA: return on_tool_message(tooltip, state, message, wparam, lparam);
    case TTM_RELAYEVENT:
        if (lparam) relay(tooltip, state, *reinterpret_cast<const MSG*>(lparam));
        return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(state.tools.all().size());
    case TTM_ENUMTOOLSA: {
        auto* info = reinterpret_cast<TOOLINFOA*>(lparam);
        // The structure must hold at least the first layout, and wParam is a position from 0 to
        // the count minus 1.
        if (!info || info->cbSize < TTTOOLINFOA_V1_SIZE || wparam >= state.tools.all().size()) return FALSE;
        fill_tool_info(state.tools.all()[wparam], info, legacy_text_capacity);
        return TRUE;
    }
    case TTM_GETCURRENTTOOLA: {
        // Answers for the tool whose tip is visible, not one that is merely under the mouse. A
        // null structure asks only whether there is one.
        if (state.shown < 0) return FALSE;
        auto* info = reinterpret_cast<TOOLINFOA*>(lparam);
        if (info && info->cbSize >= TTTOOLINFOA_V1_SIZE)
            fill_tool_info(state.tools.all()[static_cast<std::size_t>(state.shown)], info, legacy_text_capacity);
        return TRUE;
    }
    case TTM_SETDELAYTIME: return set_delay(state, wparam, lparam);
    case TTM_GETDELAYTIME: return get_delay(state, wparam);
    // Returns the previous width, as the sender expects.
    case TTM_SETMAXTIPWIDTH: return std::exchange(state.max_width, static_cast<int>(lparam));
    case TTM_GETMAXTIPWIDTH: return state.max_width;
    case TTM_SETTIPBKCOLOR: state.background = static_cast<COLORREF>(wparam); return 0;
    case TTM_SETTIPTEXTCOLOR: state.text_colour = static_cast<COLORREF>(wparam); return 0;
    case TTM_GETTIPBKCOLOR: return state.background;
    case TTM_GETTIPTEXTCOLOR: return state.text_colour;
    case TTM_POP: pop(tooltip, state); return 0;
    case TTM_UPDATE: InvalidateRect(tooltip, nullptr, TRUE); return 0;
    case WM_TIMER:
        if (wparam == show_timer) {
            // Windows timers repeat, so this one is stopped to try showing once per wait.
            KillTimer(tooltip, show_timer);
            show(tooltip, state);
        } else if (wparam == pop_timer) {
            // `current` stays, so the next move on the same tool starts the initial wait again.
            pop(tooltip, state);
        } else if (wparam == watch_timer && tool_under_cursor(state) != state.current) {
            forget_current(tooltip, state);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(tooltip, &ps);
        if (dc && state.shown >= 0) {
            RECT client{};
            GetClientRect(tooltip, &client);
            // The text is fetched again for each paint, so a callback tool is asked here too.
            const Tool& tool = state.tools.all()[static_cast<std::size_t>(state.shown)];
            paint_tip(dc, SIZE{client.right, client.bottom}, look_of(tooltip, state, text_of(tooltip, tool)));
        }
        EndPaint(tooltip, &ps);
        return 0;
    }
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wparam);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state.font);
    default: return DefWindowProcA(tooltip, message, wparam, lparam);
    }
}

LRESULT CALLBACK tooltip_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCREATE:
        // Stored before the default handling, so that messages sent from there already find the
        // state.
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(new Tooltip));
        return DefWindowProcA(window, message, wparam, lparam);
    case WM_NCDESTROY:
        delete state_of(window);
        // Messages that still arrive after this find null and get the default handling.
        SetWindowLongPtrA(window, 0, 0);
        return DefWindowProcA(window, message, wparam, lparam);
    case WM_ERASEBKGND: return TRUE;
    // Lets the mouse through to a window of the same thread below, so a tip under the cursor does
    // not take the mouse from its tool.
    case WM_NCHITTEST: return HTTRANSPARENT;
    // A click must not take activation away from the window the user works in.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: break;
    }
    Tooltip* state = state_of(window);
    return state ? on_message(window, *state, message, wparam, lparam)
                 : DefWindowProcA(window, message, wparam, lparam);
}

} // namespace

void register_tooltip_class() {
    static std::once_flag once;
    // The window bytes hold just the pointer to the state. CS_SAVEBITS lets the system restore
    // what a short-lived tip covered without repainting it.
    register_system_class(once, {TOOLTIPS_CLASSA, &tooltip_window_proc, CS_DBLCLKS | CS_SAVEBITS,
                                 static_cast<int>(sizeof(Tooltip*))});
}

} // namespace platform::user

void InitCommonControls() { platform::user::register_tooltip_class(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    // The size field must match exactly; a null or differently sized structure registers nothing
    // and returns FALSE.
    if (!controls || controls->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    platform::user::register_tooltip_class();
    return TRUE;
}
