/*
 * Looks up menu items and builds checked new ones for the menu calls. The command search and the
 * cycle check both walk the popups recursively, each with a fresh Seen list. An ItemRef is a raw
 * menu pointer and an index, so it holds only under the menu lock and until that menu's items
 * change.
 */
#include "user/menu/menu_items.h"

#include <algorithm>
#include <vector>

#include "kernel/fail.h"
#include "user/menu/menu_table.h"

namespace platform::user {

namespace {

// A popup may sit in several menus, so the popups form a graph, not a tree: each is searched
// once, or a few shared popups stacked on each other would cost exponential time.
using Seen = std::vector<const Menu*>;

bool first_visit(Seen& seen, const Menu& menu) {
    if (std::find(seen.begin(), seen.end(), &menu) != seen.end()) return false;
    seen.push_back(&menu);
    return true;
}

std::optional<ItemRef> find_command(Menu& menu, UINT id, Seen& seen) {
    if (!first_visit(seen, menu)) return std::nullopt;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        // Separators keep id 0, so without the separator test a search for command 0 could return
        // one.
        if (!item.is_popup() && !item.is_separator() && item.id == id) return ItemRef{&menu, i};
        if (!item.is_popup()) continue;
        // An item may still name a popup that no longer exists; it is skipped.
        if (const auto sub = menu_of(item.popup))
            if (auto found = find_command(*sub, id, seen)) return found;
    }
    return std::nullopt;
}

bool holds(const Menu& root, const Menu* target, Seen& seen) {
    // Tested before anything else, so inserting a menu into itself is caught too.
    if (&root == target) return true;
    if (!first_visit(seen, root)) return false;
    for (const MenuItem& item : root.items)
        if (item.is_popup())
            if (const auto sub = menu_of(item.popup))
                if (holds(*sub, target, seen)) return true;
    return false;
}

} // namespace

std::optional<ItemRef> find_item(Menu& menu, UINT position, UINT flags) {
    if (flags & MF_BYPOSITION) {
        if (position >= menu.items.size()) return std::nullopt;
        return ItemRef{&menu, position};
    }
    Seen seen;
    return find_command(menu, position, seen);
}

std::optional<MenuItem> make_item(const Menu& into, UINT flags, UINT_PTR id_or_popup, LPCSTR text) {
    if (flags & (MF_BITMAP | MF_OWNERDRAW)) return fail<std::optional<MenuItem>>(ERROR_NOT_SUPPORTED);
    MenuItem item;
    item.flags = flags & item_flag_mask;
    if (item.is_separator()) {
        // A separator wins over MF_POPUP, which would otherwise leave a popup item with a null
        // handle. Its id and text are ignored.
        item.flags &= ~static_cast<UINT>(MF_POPUP);
        return item;
    }
    if (item.is_popup()) {
        item.popup = reinterpret_cast<HMENU>(id_or_popup);
        const auto sub = menu_of(item.popup);
        if (!sub) return fail<std::optional<MenuItem>>(ERROR_INVALID_MENU_HANDLE);
        Seen seen;
        // If A already opens B, inserting A into B is refused, because the walk from A reaches B.
        if (holds(*sub, &into, seen)) return fail<std::optional<MenuItem>>(ERROR_INVALID_PARAMETER);
    } else {
        item.id = static_cast<UINT>(id_or_popup);
    }
    if (text) item.text = text;
    return item;
}

std::size_t popup_size(const MenuItem& item) {
    if (!item.is_popup()) return 0;
    const auto sub = menu_of(item.popup);
    return sub ? sub->items.size() : 0;
}

} // namespace platform::user
