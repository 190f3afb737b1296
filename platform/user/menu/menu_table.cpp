/*
 * Maps menu handles to shared menus, so a menu that was looked up stays alive for its holder even
 * after destroy_menu_locked has removed the handle.
 */
#include "user/menu/menu_table.h"

#include "kernel/fail.h"

namespace platform::user {

namespace {
constexpr unsigned menu_tag = 7;
}

kernel::HandleTable& menu_handles() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static auto* table = new kernel::HandleTable(menu_tag);
    return *table;
}

std::mutex& menu_mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::shared_ptr<Menu> menu_of(HMENU handle) {
    return handle ? menu_handles().get<Menu>(handle) : nullptr;
}

std::shared_ptr<Menu> checked_menu(HMENU handle) {
    auto menu = menu_of(handle);
    if (!menu) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return menu;
}

HMENU new_menu(bool is_popup) {
    void* handle = menu_handles().insert(std::make_shared<Menu>(is_popup));
    return handle ? static_cast<HMENU>(handle) : fail<HMENU>(ERROR_NOT_ENOUGH_MEMORY);
}

bool destroy_menu_locked(HMENU handle) {
    // The handle goes before the popups are visited, so a menu that contains itself cannot recurse
    // forever.
    const auto menu = menu_handles().remove_if_is<Menu>(handle);
    if (!menu) return false;
    // A popup shared by two menus is destroyed once; the second look-up finds nothing.
    for (const MenuItem& item : menu->items)
        if (item.is_popup()) destroy_menu_locked(item.popup);
    return true;
}

} // namespace platform::user
