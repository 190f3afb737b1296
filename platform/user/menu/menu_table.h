// The menu handle table and the one lock that guards every menu's items.
#pragma once

#include <memory>
#include <mutex>

#include "user/layer_lock.h"
#include "user/menu/menu.h"

namespace platform::user {

kernel::HandleTable& menu_handles();

std::mutex& menu_mutex();
using MenuLock = LayerLock<std::mutex>;

// The menu a handle names, or null.
std::shared_ptr<Menu> menu_of(HMENU handle);
// As menu_of, and sets ERROR_INVALID_MENU_HANDLE when there is none.
std::shared_ptr<Menu> checked_menu(HMENU handle);

// Null with ERROR_NOT_ENOUGH_MEMORY when the table is full.
HMENU new_menu(bool is_popup);

// Removes the handle and destroys the popups the menu holds, depth first. Under the lock.
bool destroy_menu_locked(HMENU handle);

} // namespace platform::user
