// Finding windows and walking the tree.
#include <cstring>
#include <strings.h>
#include <vector>

#include <platform/win32/kernel.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/window/send.h"
#include "user/window/text.h"
#include "user/window/tree.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

using Handles = std::vector<HWND>;

// Maps null to null, so callers can pass a parent or owner that may be missing.
HWND handle_of(const user::Window* window) { return window ? window->handle : nullptr; }

// The parent a child names, or the owner a popup names (GetParent's answer).
HWND parent_or_owner_locked(const user::Window& window) {
    // A child answers with its parent. Any other window answers with its owner, and only if it has
    // WS_POPUP: an owned window without that style gives null here, though GetWindow with GW_OWNER
    // still reports its owner.
    if (window.is_child()) return handle_of(window.parent);
    return (window.style & WS_POPUP) ? handle_of(window.owner) : nullptr;
}

bool class_matches(const user::Window& window, LPCSTR name) {
    if (!name) return true;
    // A class may be given as an atom packed into the pointer. This test must come before the
    // string compare, which would read the small number as an address.
    if (IS_INTRESOURCE(name))
        return window.window_class->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    // Class names compare without regard to case, while text_matches wants the exact text.
    return strcasecmp(window.window_class->name.c_str(), name) == 0;
}

bool text_matches(const user::Window& window, LPCSTR text) {
    return !text || window.text == text;
}

// Depth first, each parent before its children: with A holding A1, followed by B, the order is A,
// A1, B. The caller holds the window lock.
void descendants_locked(const user::Window& window, Handles& out) {
    for (const auto& child : window.children) {
        out.push_back(child->handle);
        descendants_locked(*child, out);
    }
}

// Calls the procedure for each handle that is still a window; FALSE stops.
BOOL enumerate(const Handles& handles, WNDENUMPROC procedure, LPARAM lparam) {
    if (!procedure) return platform::fail(ERROR_INVALID_PARAMETER);
    // The handles are a snapshot and no lock is held here, so a callback may create or destroy
    // windows. One destroyed since the snapshot is skipped, and one created since is not visited.
    // An empty list gives TRUE.
    for (HWND h : handles)
        if (IsWindow(h) && !procedure(h, lparam)) return FALSE;
    return TRUE;
}

} // namespace

BOOL IsWindow(HWND handle) { return user::window_of(handle) != nullptr; }

BOOL IsWindowVisible(HWND handle) {
    const auto window = user::window_of(handle);
    if (!window) return FALSE;
    user::WindowLock lock(user::window_mutex());
    // A window counts as visible only if its whole chain of parents is, so the walk goes on until
    // there is no parent left.
    for (const user::Window* w = window.get(); w; w = w->parent)
        if (!w->visible()) return FALSE;
    return TRUE;
}

BOOL IsWindowEnabled(HWND handle) {
    const auto window = user::window_of(handle);
    if (!window) return FALSE;
    user::WindowLock lock(user::window_mutex());
    // Looks at the window's own style alone; a disabled parent does not make its children report
    // as disabled.
    return !(window->style & WS_DISABLED);
}

BOOL IsChild(HWND parent_handle, HWND handle) {
    const auto parent = user::window_of(parent_handle);
    const auto window = user::window_of(handle);
    if (!parent || !window) return FALSE;
    user::WindowLock lock(user::window_mutex());
    // Climbs only through windows that are children. The walk ends at the first one that is not,
    // so ownership does not count and a top-level window is not a child of the desktop.
    for (const user::Window* w = window.get(); w->is_child() && w->parent; w = w->parent)
        if (w->parent == parent.get()) return TRUE;
    return FALSE;
}

HWND GetParent(HWND handle) {
    const auto window = user::checked_window(handle);
    if (!window) return nullptr;
    user::WindowLock lock(user::window_mutex());
    return parent_or_owner_locked(*window);
}

HWND SetParent(HWND handle, HWND new_parent_handle) {
    const auto window = user::checked_window(handle);
    if (!window || window.get() == &user::desktop()) return nullptr;
    std::shared_ptr<user::Window> new_parent;
    // A null new parent means the desktop. A handle that is given but fails the check ends the
    // call before the tree is touched.
    if (new_parent_handle && !(new_parent = user::checked_window(new_parent_handle))) return nullptr;
    user::WindowLock lock(user::window_mutex());
    user::Window& target = new_parent ? *new_parent : user::desktop();
    // A window cannot go below itself.
    if (&target == window.get() || user::is_descendant_locked(target, *window))
        return platform::fail<HWND>(ERROR_INVALID_PARAMETER);
    // Read before unlinking, because unlink_locked clears the parent field and the old parent is
    // the return value.
    user::Window* old_parent = window->parent;
    // The list's shared pointer is taken out and handed on to the new parent's list. The lock is
    // held across both steps, so no other thread holding it sees the window without a parent. The
    // window's style is left as it is.
    const auto share = user::unlink_locked(*window);
    user::link_locked(share, target);
    return old_parent == &user::desktop() ? user::desktop().handle : handle_of(old_parent);
}

HWND GetAncestor(HWND handle, UINT flags) {
    const auto window = user::checked_window(handle);
    if (!window || window.get() == &user::desktop()) return nullptr;
    user::WindowLock lock(user::window_mutex());
    switch (flags) {
    // The parent in the tree, so a top-level window answers with the desktop, where GetParent
    // gives its owner or null.
    case GA_PARENT: return handle_of(window->parent);
    case GA_ROOT: return user::top_level_locked(*window).handle;
    case GA_ROOTOWNER: {
        // Alternates between climbing to the top level and stepping to the owner. For a button in
        // a dialog owned by a main window this goes from button to dialog to main window. The
        // owner may itself be a child, hence the climb after each step.
        user::Window* root = &user::top_level_locked(*window);
        while (root->owner) root = &user::top_level_locked(*root->owner);
        return root->handle;
    }
    default: return platform::fail<HWND>(ERROR_INVALID_PARAMETER);
    }
}

HWND GetWindow(HWND handle, UINT command) {
    const auto window = user::checked_window(handle);
    if (!window) return nullptr;
    user::WindowLock lock(user::window_mutex());
    // Null for a window without a parent; the cases below have to allow for that.
    const auto siblings = [&]() -> const std::vector<std::shared_ptr<user::Window>>* {
        return window->parent ? &window->parent->children : nullptr;
    }();
    // Position in the parent's list, whose front is the top of the z-order, or -1 when there is no
    // list or the window is not in it.
    const auto index_of_self = [&]() -> std::ptrdiff_t {
        for (std::size_t i = 0; siblings && i < siblings->size(); ++i)
            if ((*siblings)[i].get() == window.get()) return static_cast<std::ptrdiff_t>(i);
        return -1;
    };
    switch (command) {
    // Without siblings to look at, the window is its own first and last.
    case GW_HWNDFIRST: return siblings && !siblings->empty() ? siblings->front()->handle : handle;
    case GW_HWNDLAST: return siblings && !siblings->empty() ? siblings->back()->handle : handle;
    case GW_HWNDNEXT: {
        const auto i = index_of_self();
        // With four siblings the last has index 3, and 4 is not below the size, so the answer is
        // null. Testing for i >= 0 first also keeps a null sibling list from being read.
        return i >= 0 && static_cast<std::size_t>(i + 1) < siblings->size() ? (*siblings)[i + 1]->handle : nullptr;
    }
    case GW_HWNDPREV: {
        const auto i = index_of_self();
        // Index 0 has nothing above it and -1 means not found; both give null.
        return i > 0 ? (*siblings)[i - 1]->handle : nullptr;
    }
    case GW_OWNER: return handle_of(window->owner);
    case GW_CHILD: return window->children.empty() ? nullptr : window->children.front()->handle;
    case GW_ENABLEDPOPUP:
        // Takes the first match from the top of the z-order and considers only windows owned
        // directly by this one.
        for (const auto& top : user::desktop().children)
            if (top->owner == window.get() && top->visible() && !(top->style & WS_DISABLED))
                return top->handle;
        return nullptr;
    default: return platform::fail<HWND>(ERROR_INVALID_GW_COMMAND);
    }
}

HWND GetTopWindow(HWND handle) {
    // With a null handle this yields the top-level window at the top of the z-order.
    return GetWindow(handle ? handle : user::desktop().handle, GW_CHILD);
}

HWND GetDesktopWindow() { return user::desktop().handle; }

HWND GetDlgItem(HWND dialog, int id) {
    const auto window = user::checked_window(dialog);
    if (!window) return nullptr;
    user::WindowLock lock(user::window_mutex());
    // Searches direct children only. If several share an id, the first in z-order wins.
    for (const auto& child : window->children)
        if (static_cast<int>(child->id) == id) return child->handle;
    return platform::fail<HWND>(ERROR_CONTROL_ID_NOT_FOUND);
}

int GetDlgCtrlID(HWND handle) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    user::WindowLock lock(user::window_mutex());
    return window->is_child() ? static_cast<int>(window->id) : 0;
}

DWORD GetWindowThreadProcessId(HWND handle, LPDWORD process_id) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    // Written only after the handle has passed the check, so on failure the caller's variable
    // keeps its value.
    if (process_id) *process_id = GetCurrentProcessId();
    return window->thread_id;
}

HWND FindWindowExA(HWND parent_handle, HWND after, LPCSTR class_name, LPCSTR window_name) {
    std::shared_ptr<user::Window> parent;
    if (parent_handle && !(parent = user::checked_window(parent_handle))) return nullptr;
    user::WindowLock lock(user::window_mutex());
    const user::Window& scope = parent ? *parent : user::desktop();
    // With no `after` the first child is already a candidate. Otherwise children are skipped up to
    // and including `after`: with A, B, C and after = A, testing starts at B. If `after` is not a
    // direct child of the scope, nothing is tested and the result is null.
    bool searching = after == nullptr;
    for (const auto& child : scope.children) {
        if (!searching) {
            searching = child->handle == after;
            continue;
        }
        if (class_matches(*child, class_name) && text_matches(*child, window_name)) return child->handle;
    }
    return nullptr;
}

HWND FindWindowA(LPCSTR class_name, LPCSTR window_name) {
    return FindWindowExA(nullptr, nullptr, class_name, window_name);
}

BOOL EnumWindows(WNDENUMPROC procedure, LPARAM lparam) {
    Handles handles;
    {
        user::WindowLock lock(user::window_mutex());
        for (const auto& top : user::desktop().children) handles.push_back(top->handle);
    }
    return enumerate(handles, procedure, lparam);
}

BOOL EnumChildWindows(HWND parent_handle, WNDENUMPROC procedure, LPARAM lparam) {
    std::shared_ptr<user::Window> parent;
    if (parent_handle && !(parent = user::checked_window(parent_handle))) return FALSE;
    Handles handles;
    {
        user::WindowLock lock(user::window_mutex());
        // A null parent takes in the windows at every depth below the desktop, not just the
        // top-level ones that EnumWindows lists.
        descendants_locked(parent ? *parent : user::desktop(), handles);
    }
    return enumerate(handles, procedure, lparam);
}

BOOL EnumThreadWindows(DWORD thread_id, WNDENUMPROC procedure, LPARAM lparam) {
    Handles handles;
    {
        user::WindowLock lock(user::window_mutex());
        // Top-level windows only; children are not looked at even if they belong to the thread.
        for (const auto& top : user::desktop().children)
            if (top->thread_id == thread_id) handles.push_back(top->handle);
    }
    return enumerate(handles, procedure, lparam);
}

int GetWindowTextA(HWND handle, LPSTR buffer, int size) {
    const auto window = user::checked_window(handle);
    if (!window || !buffer || size <= 0) return 0;
    // Another thread's window is read directly, so a hung thread cannot block the caller.
    if (window->thread_id != GetCurrentThreadId())
        return user::copy_text(user::text_of(*window), buffer, size);
    // On its own thread the window's procedure answers, so a control or subclass that handles
    // WM_GETTEXT itself decides the text and the count.
    return static_cast<int>(user::call_procedure(*window, WM_GETTEXT, static_cast<WPARAM>(size),
                                                 reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND handle) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    if (window->thread_id != GetCurrentThreadId())
        return static_cast<int>(user::text_of(*window).size());
    return static_cast<int>(user::call_procedure(*window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
    const auto window = user::checked_window(handle);
    if (!window) return FALSE;
    // Unlike the two readers above, this goes through the owning thread, so the caller blocks
    // until that thread has handled the message. An answer of 0 from the procedure comes back as
    // FALSE.
    return user::send_to(*window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}
