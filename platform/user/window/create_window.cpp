// CreateWindowEx with the platform's creation messages, in the platform's order.
#include <algorithm>

#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/geometry/rects.h"
#include "user/paint/top_level.h"
#include "user/queue/thread_queues.h"
#include "user/window/creation_hook.h"
#include "user/window/destroy.h"
#include "user/window/min_max.h"
#include "user/window/send.h"
#include "user/window/show.h"
#include "user/window/tree.h"
#include "user/window/window_pos.h"
#include "user/window/windows.h"

// Turns a creation request into a linked window with a handle. CreateWindowExA finds the class and
// sorts the parent handle into a parent or an owner; create_window then builds the object, links
// it into the tree and runs the creation messages, in which the window may change its client area,
// refuse creation or destroy itself. Tree links and geometry are shared under the window mutex,
// which is released before messages go out, because window procedures run arbitrary code and the
// default handlers lock it again.
#define ERROR_TLW_WITH_WSCHILD 1406L

namespace platform::user {

namespace {

struct Placement {
    int x, y, cx, cy;
};

// Overlapped windows get the default place and size for CW_USEDEFAULT; others get 0.
Placement initial_placement(DWORD style, int x, int y, int cx, int cy) {
    const bool overlapped = !(style & (WS_POPUP | WS_CHILD));
    // The default is signalled by x and cx alone: CW_USEDEFAULT in x discards y, and in cx
    // discards cy. On a 1920 x 1080 screen an overlapped window asking for it gets 1440 x 810 at
    // 0, 0.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) {
        cx = overlapped ? GetSystemMetrics(SM_CXSCREEN) * 3 / 4 : 0;
        cy = overlapped ? GetSystemMetrics(SM_CYSCREEN) * 3 / 4 : 0;
    }
    return {window_position(x), window_position(y), window_extent(cx), window_extent(cy)};
}

// Climbs one parent at a time. The handle and id sent stay those of the original window, while the
// style test applies to each window on the way, so an ancestor that is no child or has
// WS_EX_NOPARENTNOTIFY is the last one told.
void notify_parents(const Window& window, UINT event) {
    const Window* child = &window;
    while (child->is_child() && !(child->ex_style & WS_EX_NOPARENTNOTIFY)) {
        const Window* parent;
        LONG_PTR id;
        {
            WindowLock lock(window_mutex());
            parent = child->parent;
            id = window.id;
        }
        if (!parent || !parent->queue) return;
        send_to(*parent, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(id)),
                reinterpret_cast<LPARAM>(window.handle));
        child = parent;
    }
}

} // namespace

void notify_parents_of(const Window& window, UINT event) { notify_parents(window, event); }

HWND create_window(const CREATESTRUCTA& requested, const std::shared_ptr<WindowClass>& cls,
                   Window* parent, Window* owner) {
    CREATESTRUCTA cs = requested;
    DWORD style = static_cast<DWORD>(cs.style);
    // With neither WS_POPUP nor WS_CHILD the window is overlapped, so even a style of 0 gains a
    // caption and sibling clipping.
    if (!(style & (WS_POPUP | WS_CHILD))) style |= WS_CLIPSIBLINGS | WS_CAPTION;
    const Placement place = initial_placement(style, cs.x, cs.y, cs.cx, cs.cy);

    MessageQueue& queue = current_queue();
    auto window = std::make_shared<Window>(cls, queue.thread_id(), queue.shared_from_this());
    // WS_VISIBLE is held back so that the window stays hidden during its creation messages; the
    // local `style` keeps the bit for the show step at the end.
    window->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    window->ex_style = cs.dwExStyle;
    window->instance = cs.hInstance;
    window->id = reinterpret_cast<LONG_PTR>(cs.hMenu);
    window->rect = RECT{place.x, place.y, place.x + place.cx, place.y + place.cy};
    window->client = window->rect;
    window->normal_rect = window->rect;
    window->owner = owner;
    const HWND handle = static_cast<HWND>(window_handles().insert(window));
    if (!handle) return fail<HWND>(ERROR_NOT_ENOUGH_MEMORY);
    {
        // The handle, the class's window count and the tree link change under one lock, so no
        // other holder of the mutex sees the window half linked. Without a parent it goes below
        // the desktop.
        WindowLock lock(window_mutex());
        window->handle = handle;
        ++cls->windows;
        link_locked(window, parent ? *parent : desktop());
    }

    run_creation_hook(handle);
    if (!parent) top_level_created(*window);
    // The creation messages get the resolved values: real numbers in place of CW_USEDEFAULT, and a
    // style without WS_VISIBLE.
    cs.style = static_cast<LONG>(window->style);
    cs.x = place.x;
    cs.y = place.y;
    cs.cx = place.cx;
    cs.cy = place.cy;
    const LPARAM create_struct = reinterpret_cast<LPARAM>(&cs);

    if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
        const MINMAXINFO limits = min_max_info(*window);
        // std::clamp needs its upper bound to be no less than the lower, so the minimum wins over
        // a smaller maximum: with minimum 120 and maximum 100, each width becomes 120.
        cs.cx = std::clamp<int>(cs.cx, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
        cs.cy = std::clamp<int>(cs.cy, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
        WindowLock lock(window_mutex());
        window->rect.right = window->rect.left + cs.cx;
        window->rect.bottom = window->rect.top + cs.cy;
        window->client = window->normal_rect = window->rect;
    }
    if (!call_procedure(*window, WM_NCCREATE, 0, create_struct)) {
        destroy_without_destroy_message(*window);
        return nullptr;
    }
    RECT client;
    {
        WindowLock lock(window_mutex());
        // WM_NCCALCSIZE takes the window rectangle in and hands the client rectangle back in the
        // same RECT, so it works on a local copy outside the lock.
        client = window->rect;
    }
    call_procedure(*window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    {
        WindowLock lock(window_mutex());
        window->client = client;
    }
    if (call_procedure(*window, WM_CREATE, 0, create_struct) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    {
        WindowLock lock(window_mutex());
        // WM_CREATE may already have moved the window on to another stage by destroying it; only
        // one still being created becomes live.
        if (window->stage == Window::Stage::creating) window->stage = Window::Stage::live;
        client = window->client;
    }
    if (!IsWindow(handle)) return nullptr; // destroyed by its own WM_CREATE
    // The first WM_SIZE and WM_MOVE are sent here, whether or not the window will be shown, from
    // the client rectangle read after WM_CREATE.
    call_procedure(*window, WM_SIZE, size_kind(*window), MAKELPARAM(width(client), height(client)));
    call_procedure(*window, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    notify_parents(*window, WM_CREATE);
    if (style & WS_VISIBLE) {
        const int show = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                         : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                 : SW_SHOW;
        show_window(*window, show);
    }
    // The size, move, notify and show messages can also destroy the window, so the handle is
    // tested once more. The local shared_ptr keeps the object usable until here.
    return IsWindow(handle) ? handle : nullptr;
}

} // namespace platform::user

namespace user = platform::user;

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent_handle, HMENU menu,
                     HINSTANCE instance, LPVOID param) {
    const auto cls = user::find_class(class_name);
    if (!cls) return platform::fail<HWND>(ERROR_CANNOT_FIND_WND_CLASS);
    std::shared_ptr<user::Window> parent;
    user::Window* owner = nullptr;
    if (style & WS_CHILD) {
        if (!parent_handle) return platform::fail<HWND>(ERROR_TLW_WITH_WSCHILD);
        parent = user::window_of(parent_handle);
        if (!parent) return platform::fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
    } else if (parent_handle == HWND_MESSAGE) {
        parent = user::window_of(user::message_root().handle);
    } else if (parent_handle) {
        parent = user::window_of(parent_handle);
        if (!parent) return platform::fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
        // The owner of a top-level window is always a top-level window.
        user::WindowLock lock(user::window_mutex());
        owner = parent.get() == &user::desktop() ? nullptr : &user::top_level_locked(*parent);
    }
    // CREATESTRUCTA lists its members roughly backwards from the call's arguments: height before
    // width and y before x. The initialiser is positional, so this order must stay.
    const CREATESTRUCTA cs{param, instance, menu, parent_handle, height, width, y, x,
                           static_cast<LONG>(style), window_name, class_name, ex_style};
    // An owner is not a tree parent: an owned window is passed a null parent and linked below the
    // desktop.
    const bool linked_below = (style & WS_CHILD) || parent_handle == HWND_MESSAGE;
    return user::create_window(cs, cls, linked_below ? parent.get() : nullptr, owner);
}

HWND CreateWindowA(LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                   int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowExA(0, class_name, window_name, style, x, y, width, height, parent, menu,
                           instance, param);
}
