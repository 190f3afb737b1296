// Finding and changing a menu's items, under the menu lock.
#pragma once

#include <cstddef>
#include <optional>

#include "user/menu/menu.h"

namespace platform::user {

struct ItemRef {
    Menu* menu;
    std::size_t index;

    MenuItem& item() const { return menu->items[index]; }
};

// The item at `position` (MF_BYPOSITION in flags) or with that command, searched depth first
// through the popups as the platform does. Under the lock.
std::optional<ItemRef> find_item(Menu& menu, UINT position, UINT flags);

// An item as AppendMenu / InsertMenu / ModifyMenu describe it, checked: a popup must be a live
// menu that does not hold `into` (no menu may open itself). Null with the error set.
std::optional<MenuItem> make_item(const Menu& into, UINT flags, UINT_PTR id_or_popup, LPCSTR text);

// The number of items below a popup item's menu; 0 for other items.
std::size_t popup_size(const MenuItem& item);

} // namespace platform::user
