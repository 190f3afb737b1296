// TrackPopupMenuEx: the tracker's levels become topmost windows that never take the activation;
// the root one holds the capture, so every mouse message of the thread comes to the loop, and
// the loop takes the thread's keys before they reach the focus window.
#include "user/menu/menu_loop.h"

#include <mutex>
#include <utility>

#include <platform/win32/gdi.h>
#include <platform/win32/menu.h>
#include <platform/win32/messages.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/menu/menu_table.h"
#include "user/menu/menu_tracker.h"
#include "user/menu/popup_paint.h"
#include "user/window/system_class.h"

namespace platform::user {

namespace {

constexpr UINT_PTR submenu_timer = 1;
constexpr UINT submenu_delay_ms = 400; // the platform's default menu show delay

class MenuLoop;
// Set by track_menu for as long as its loop lives. The window procedure and EndMenu reach the loop
// through it, and a non-null value is also how a second menu on the same thread is refused.
thread_local MenuLoop* active_loop = nullptr;

LRESULT CALLBACK popup_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

void register_popup_class() {
    static std::once_flag once;
    register_system_class(once, {popup_menu_class, &popup_window_proc, CS_SAVEBITS | CS_DBLCLKS});
}

// Client mouse messages carry coordinates relative to msg.hwnd, the non-client ones already carry
// screen coordinates. The SHORT casts keep the sign: with the capture held, a pointer left of a
// root window at x = 100 may give 0xFFF6, which is -10 and so screen x 90, not 65626.
POINT screen_point(const MSG& msg) {
    POINT p{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
    const bool client = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    if (client && msg.hwnd) ClientToScreen(msg.hwnd, &p);
    return p;
}

class MenuLoop final : public MenuHost {
public:
    explicit MenuLoop(const TrackRequest& request) : request_(request) {}

    UINT run(MenuTracker& tracker);
    // Only raises a flag, which run reads before its next GetMessage. Window procedures can
    // therefore call it without any level being destroyed under them.
    void end() { end_requested_ = true; }
    // The root's own hide also releases the capture, and closing_ keeps that from counting as an
    // interruption. Any other loss ends the menu, since outside clicks would no longer arrive.
    void capture_lost() {
        if (!closing_) end_requested_ = true;
    }
    HWND root() const { return root_; }

    void show(MenuLevel& level) override;
    void hide(MenuLevel& level) override;
    void redraw(MenuLevel& level) override { InvalidateRect(level.window, nullptr, FALSE); }
    void init_popup(HMENU popup, int index) override {
        notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, request_.system_menu));
    }
    void selected(const MenuLevel& level) override;
    // The timer belongs to the root window, so there is none before the root is shown or after it
    // is hidden. Setting it again under the same id restarts the full delay.
    void set_timer(bool on) override {
        if (!root_) return;
        if (on) SetTimer(root_, submenu_timer, submenu_delay_ms, nullptr);
        else KillTimer(root_, submenu_timer);
    }

private:
    // Sent rather than posted: the owner has finished with WM_INITMENUPOPUP before the tracker
    // copies the popup's items.
    void notify(UINT message, WPARAM wparam, LPARAM lparam) const {
        if (!(request_.flags & TPM_NONOTIFY)) SendMessageA(request_.owner, message, wparam, lparam);
    }
    void handle(MenuTracker& tracker, const MSG& msg);

    const TrackRequest request_;
    HWND root_ = nullptr;
    bool end_requested_ = false;
    bool closing_ = false;
};

void MenuLoop::show(MenuLevel& level) {
    register_popup_class();
    const RECT& f = level.frame;
    level.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, popup_menu_class, "", WS_POPUP,
                                   f.left, f.top, f.right - f.left, f.bottom - f.top, request_.owner,
                                   nullptr, nullptr, nullptr);
    // The level then stays without a window and hide skips it. If it was the first level, root_
    // stays null and run cancels at its first check.
    if (!level.window) return;
    // Stored before the window is shown, so that painting finds the level. The address stays good
    // because the tracker holds each level by unique_ptr, even when its vector grows.
    SetWindowLongPtrA(level.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&level));
    SetWindowPos(level.window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The first level shown is the root. Submenus never take the capture; the tracker finds the
    // level under the pointer from screen coordinates instead.
    if (!root_) {
        root_ = level.window;
        SetCapture(root_);
    }
}

void MenuLoop::hide(MenuLevel& level) {
    if (!level.window) return;
    // Cleared before DestroyWindow, because WM_DESTROY compares this field with its window to tell
    // this hide from a foreign destruction.
    const HWND window = std::exchange(level.window, nullptr);
    if (window == root_) {
        // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED to the root before it
        // returns.
        closing_ = true;
        ReleaseCapture();
        root_ = nullptr;
    }
    DestroyWindow(window);
}

void MenuLoop::selected(const MenuLevel& level) {
    if (level.selected < 0) return;
    const MenuItem& item = level.items[static_cast<std::size_t>(level.selected)];
    // WM_MENUSELECT names a popup item by its position and a command by its id: a popup at index 2
    // gives a low word of 2, whatever its id.
    const UINT id = item.is_popup() ? static_cast<UINT>(level.selected) : item.id;
    const UINT flags = (item.flags | MF_HILITE) | (request_.system_menu ? MF_SYSMENU : 0);
    notify(WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(level.menu));
}

// Cases that return keep the message from its window; those that break let it be dispatched, so
// painting and the thread's other windows go on working while the menu is up.
void MenuLoop::handle(MenuTracker& tracker, const MSG& msg) {
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: tracker.mouse_move(screen_point(msg)); return;
    case WM_LBUTTONDOWN:
    // The popup class has CS_DBLCLKS, so the second of two quick presses arrives as a
    // double-click. It has to count as a press like the first.
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: tracker.button_down(screen_point(msg), 0); return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: tracker.button_down(screen_point(msg), 1); return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: tracker.button_down(screen_point(msg), 2); return;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: tracker.button_up(screen_point(msg), 0); return;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: tracker.button_up(screen_point(msg), 1); return;
    case WM_MBUTTONUP: tracker.button_up(screen_point(msg), 2); return;
    case WM_MOUSEWHEEL: return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        tracker.key_down(static_cast<UINT>(msg.wParam));
        TranslateMessage(&msg); // the characters become mnemonics
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP: return;
    case WM_CHAR:
    case WM_SYSCHAR: tracker.character(static_cast<char>(msg.wParam)); return;
    case WM_TIMER:
        // Only the root's submenu timer is taken. Other timers of the thread, the owner's
        // included, fall through to the dispatch.
        if (msg.hwnd == root_ && msg.wParam == submenu_timer) {
            tracker.timer();
            return;
        }
        break;
    case WM_CANCELMODE: end_requested_ = true; break; // to any window of the thread
    default: break;
    }
    DispatchMessageA(&msg);
}

UINT MenuLoop::run(MenuTracker& tracker) {
    if (request_.select_first) tracker.key_down(VK_DOWN);
    while (tracker.state() == MenuTracker::State::tracking) {
        // Checked before waiting, so an end requested while the previous message was handled, or
        // while the owner was being notified during opening, takes effect without another message.
        if (end_requested_ || !root_) {
            tracker.cancel();
            break;
        }
        MSG msg;
        // No window filter: keys are addressed to the focus window, which is not one of the
        // menu's, and would be missed otherwise.
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT ends the menu and is left for the loop that runs the menu's owner.
            tracker.cancel();
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) {
            tracker.cancel();
            break;
        }
        handle(tracker, msg);
    }
    return tracker.state() == MenuTracker::State::chosen ? tracker.command() : 0;
}

LRESULT CALLBACK popup_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null for messages that arrive during creation, before show has stored the level.
    const auto* level = reinterpret_cast<const MenuLevel*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        if (dc && level) paint_popup(dc, level->layout, level->items, level->selected);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return TRUE;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // The whole window counts as client area, so the frame around the items gives client mouse
    // messages too.
    case WM_NCHITTEST: return HTCLIENT;
    case WM_CAPTURECHANGED:
        if (active_loop && window == active_loop->root()) active_loop->capture_lost();
        return 0;
    case WM_CANCELMODE: EndMenu(); return 0;
    case WM_DESTROY:
        // Destroyed by someone else (the menu's own hide has cleared the level's window).
        if (level && level->window == window && active_loop) active_loop->end();
        return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

} // namespace

std::optional<UINT> track_menu(const TrackRequest& request) {
    if (!menu_of(request.menu)) return fail<std::optional<UINT>>(ERROR_INVALID_MENU_HANDLE);
    if (!request.owner || !IsWindow(request.owner))
        return fail<std::optional<UINT>>(ERROR_INVALID_WINDOW_HANDLE);
    // The loop reads only the calling thread's queue, so input for an owner on another thread
    // would never reach it.
    if (GetWindowThreadProcessId(request.owner, nullptr) != GetCurrentThreadId())
        return fail<std::optional<UINT>>(ERROR_WINDOW_OF_OTHER_THREAD);
    // One menu at a time on a thread.
    if (active_loop) return fail<std::optional<UINT>>(ERROR_INVALID_PARAMETER);

    MenuLoop loop(request);
    // Set before the first message to the owner, whose handlers may call EndMenu or try to open
    // another menu.
    active_loop = &loop;
    const bool notify = !(request.flags & TPM_NONOTIFY);
    if (notify) {
        SendMessageA(request.owner, WM_ENTERMENULOOP, request.system_menu ? FALSE : TRUE, 0);
        SendMessageA(request.owner, WM_INITMENU, reinterpret_cast<WPARAM>(request.menu), 0);
    }
    UINT command = 0;
    {
        // The tracker lives in this inner scope so that its destructor hides the levels while the
        // loop still exists, and the windows are gone before the owner gets WM_EXITMENULOOP.
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        MenuTracker tracker(loop, request.flags, screen);
        if (tracker.open(request.menu, request.at)) command = loop.run(tracker);
    }
    if (notify) {
        // Flags of 0xFFFF with a null menu are the platform's sign that the menu closed. It is
        // sent only when no command came back.
        if (!command) SendMessageA(request.owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageA(request.owner, WM_EXITMENULOOP, request.system_menu ? FALSE : TRUE, 0);
    }
    active_loop = nullptr;
    return command;
}

} // namespace platform::user

// Without TPM_RETURNCMD the result only says whether the menu could be tracked: a cancelled menu
// still gives TRUE. With it, the result is the command itself, and 0 stands for both a cancel and
// a failure.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    const auto command = platform::user::track_menu({menu, flags, POINT{x, y}, owner, false, false});
    if (!command) return FALSE;
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(*command);
    // Posted, as the platform does: the owner sees it after TrackPopupMenu returns.
    if (*command && !(flags & TPM_NONOTIFY)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(*command, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
    using platform::user::active_loop;
    if (!active_loop) return FALSE;
    active_loop->end();
    // Without a message the loop could sleep on with the flag set. When root is null the post goes
    // to the thread's own queue, which wakes GetMessage as well.
    PostMessageA(active_loop->root(), WM_NULL, 0, 0); // wakes the loop's GetMessage
    return TRUE;
}
