#include "user/window/tree.h"

#include <algorithm>

#include "user/window/windows.h"

namespace platform::user {

bool is_descendant_locked(const Window& window, const Window& ancestor) {
    for (const Window* p = window.parent; p; p = p->parent)
        if (p == &ancestor) return true;
    return false;
}

void collect_family_locked(const Window& window, std::vector<HWND>& out) {
    out.push_back(window.handle);
    for (const auto& child : window.children) collect_family_locked(*child, out);
}

Window& top_level_locked(Window& window) {
    Window* w = &window;
    while (w->parent && w->parent != &desktop() && w->parent != &message_root()) w = w->parent;
    return *w;
}

void link_locked(const std::shared_ptr<Window>& window, Window& parent) {
    window->parent = &parent;
    if (&parent == &desktop()) {
        // Above every other top-level window, but below the topmost ones unless it is one.
        auto at = parent.children.begin();
        // With topmost T1 and T2 above a plain N1, a new plain window goes in at index 2, between
        // T2 and N1. A topmost one goes to the very front.
        if (!(window->ex_style & WS_EX_TOPMOST))
            at = std::find_if(parent.children.begin(), parent.children.end(),
                              [](const auto& w) { return !(w->ex_style & WS_EX_TOPMOST); });
        parent.children.insert(at, window);
    } else {
        parent.children.push_back(window);
    }
}

std::shared_ptr<Window> unlink_locked(Window& window) {
    if (!window.parent) return nullptr;
    auto& list = window.parent->children;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const auto& w) { return w.get() == &window; });
    std::shared_ptr<Window> share;
    if (it != list.end()) {
        // Moved out before the erase, so that removing the entry cannot destroy the window while
        // it is still in use here.
        share = std::move(*it);
        list.erase(it);
    }
    window.parent = nullptr;
    return share;
}

} // namespace platform::user
