// The Win32 calls that build and query menus.
#include <algorithm>
#include <cstring>
#include <utility>

#include <platform/win32/menu.h>

#include "kernel/fail.h"
#include "user/menu/menu_items.h"
#include "user/menu/menu_table.h"

namespace menus = platform::user;
using platform::fail;
using platform::user::MenuLock;

namespace {

// Reported when the menu or item is not found; GetMenuItemID also gives it for a popup item.
constexpr DWORD no_item = 0xFFFFFFFF;

// Runs `change` on the item a position names, under the lock; false with the platform's
// error when the menu or the item is not there.
template <class Change>
BOOL change_item(HMENU handle, UINT position, UINT flags, Change&& change) {
    const auto menu = menus::checked_menu(handle);
    if (!menu) return FALSE;
    MenuLock lock(menus::menu_mutex());
    // A search by command may end in a nested popup, so `change` gets the menu that holds the item
    // along with its index, and must use that menu instead of the one the handle names.
    const auto ref = menus::find_item(*menu, position, flags);
    if (!ref) return fail(ERROR_MENU_ITEM_NOT_FOUND);
    return change(*ref);
}

BOOL insert_item(HMENU handle, std::size_t at, UINT flags, UINT_PTR id_or_popup, LPCSTR text) {
    const auto menu = menus::checked_menu(handle);
    if (!menu) return FALSE;
    MenuLock lock(menus::menu_mutex());
    // The item is built and checked before the list is touched, so a failure leaves the menu as it
    // was.
    auto item = menus::make_item(*menu, flags, id_or_popup, text);
    if (!item) return FALSE;
    // A position past the end appends: 10 in a menu of 3 items becomes 3.
    at = std::min(at, menu->items.size());
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(*item));
    return TRUE;
}

BOOL erase_item(HMENU handle, UINT position, UINT flags, bool destroy_popup) {
    return change_item(handle, position, flags, [&](const menus::ItemRef& ref) {
        // Copied because erasing invalidates a reference into the vector, while the popup handle
        // is still needed afterwards.
        const menus::MenuItem item = ref.item();
        ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
        if (destroy_popup && item.is_popup()) menus::destroy_menu_locked(item.popup);
        return TRUE;
    });
}

} // namespace

HMENU CreateMenu() { return menus::new_menu(false); }
HMENU CreatePopupMenu() { return menus::new_menu(true); }

BOOL DestroyMenu(HMENU menu) {
    MenuLock lock(menus::menu_mutex());
    return menus::destroy_menu_locked(menu) ? TRUE : fail(ERROR_INVALID_MENU_HANDLE);
}

BOOL IsMenu(HMENU menu) { return menus::menu_of(menu) ? TRUE : FALSE; }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id_or_popup, LPCSTR text) {
    // The largest size_t value, which insert_item clamps to the end of the list.
    return insert_item(menu, static_cast<std::size_t>(-1), flags, id_or_popup, text);
}

BOOL InsertMenuA(HMENU handle, UINT position, UINT flags, UINT_PTR id_or_popup, LPCSTR text) {
    // By position the item goes into this very menu; popups are not searched.
    if (flags & MF_BYPOSITION) return insert_item(handle, position, flags, id_or_popup, text);
    // Before the item with that command, in whichever popup holds it.
    const auto menu = menus::checked_menu(handle);
    if (!menu) return FALSE;
    MenuLock lock(menus::menu_mutex());
    const auto ref = menus::find_item(*menu, position, flags);
    if (!ref) return fail(ERROR_MENU_ITEM_NOT_FOUND);
    // Checked against the menu that will receive the item, which may be a nested popup, since that
    // is where a cycle would close.
    auto item = menus::make_item(*ref->menu, flags, id_or_popup, text);
    if (!item) return FALSE;
    ref->menu->items.insert(ref->menu->items.begin() + static_cast<std::ptrdiff_t>(ref->index),
                            std::move(*item));
    return TRUE;
}

// Replaces the item whole, so a check mark or grayed state is lost unless `flags` repeats it. A
// rejected replacement leaves the old item in place.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCSTR text) {
    return change_item(menu, position, flags, [&](const menus::ItemRef& ref) -> BOOL {
        auto item = menus::make_item(*ref.menu, flags, id_or_popup, text);
        if (!item) return FALSE;
        // The old item is kept to compare popups: passing the same popup handle again must not
        // destroy it.
        const menus::MenuItem old = std::exchange(ref.item(), std::move(*item));
        // The platform destroys the popup an item no longer opens.
        if (old.is_popup() && old.popup != ref.item().popup) menus::destroy_menu_locked(old.popup);
        return TRUE;
    });
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return erase_item(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    // The popup of a removed item is only detached, so its handle stays usable and the caller may
    // insert it again or destroy it.
    return erase_item(menu, position, flags, false);
}

HMENU GetSubMenu(HMENU handle, int position) {
    const auto menu = menus::checked_menu(handle);
    if (!menu) return nullptr;
    MenuLock lock(menus::menu_mutex());
    // A position out of range and an item that is not a popup both give null, with no error set
    // here.
    if (position < 0 || static_cast<std::size_t>(position) >= menu->items.size()) return nullptr;
    const menus::MenuItem& item = menu->items[static_cast<std::size_t>(position)];
    return item.is_popup() ? item.popup : nullptr;
}

int GetMenuItemCount(HMENU handle) {
    const auto menu = menus::checked_menu(handle);
    // Tells an invalid menu, -1, from an empty one, 0.
    if (!menu) return -1;
    MenuLock lock(menus::menu_mutex());
    return static_cast<int>(menu->items.size());
}

UINT GetMenuItemID(HMENU handle, int position) {
    const auto menu = menus::checked_menu(handle);
    if (!menu) return no_item;
    MenuLock lock(menus::menu_mutex());
    if (position < 0 || static_cast<std::size_t>(position) >= menu->items.size()) return no_item;
    const menus::MenuItem& item = menu->items[static_cast<std::size_t>(position)];
    return item.is_popup() ? no_item : item.id;
}

UINT GetMenuState(HMENU handle, UINT id, UINT flags) {
    const auto menu = menus::checked_menu(handle);
    if (!menu) return no_item;
    MenuLock lock(menus::menu_mutex());
    const auto ref = menus::find_item(*menu, id, flags);
    if (!ref) return no_item;
    // For a popup with 3 items that is grayed, the result is 3 << 8 | 0x11, or 0x311. The 0xFF
    // mask keeps higher flags such as MF_HELP from mixing with the count.
    const menus::MenuItem& item = ref->item();
    // A popup reports the number of its items in the high byte.
    if (item.is_popup()) return static_cast<UINT>(menus::popup_size(item) << 8) | (item.flags & 0xFF);
    return item.flags;
}

int GetMenuStringA(HMENU handle, UINT id, LPSTR buffer, int size, UINT flags) {
    const auto menu = menus::checked_menu(handle);
    if (!menu) return 0;
    MenuLock lock(menus::menu_mutex());
    const auto ref = menus::find_item(*menu, id, flags);
    if (!ref) return 0;
    const std::string& text = ref->item().text;
    // Without a usable buffer the full length is returned, not counting the terminator.
    if (!buffer || size <= 0) return static_cast<int>(text.size());
    // One byte is reserved for the terminator: with size 5, "Open file" is cut to "Open" and 4 is
    // returned.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
    // Keeps this value when change_item fails, because the lambda then never runs.
    DWORD previous = no_item;
    change_item(menu, id, check, [&](const menus::ItemRef& ref) {
        menus::MenuItem& item = ref.item();
        previous = item.flags & MF_CHECKED;
        // `check` also carries the lookup flags such as MF_BYPOSITION, so only its MF_CHECKED bit
        // may reach the item.
        item.flags = (item.flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
        return TRUE;
    });
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    constexpr UINT state = MF_GRAYED | MF_DISABLED;
    DWORD previous = no_item;
    change_item(menu, id, enable, [&](const menus::ItemRef& ref) {
        menus::MenuItem& item = ref.item();
        previous = item.flags & state;
        // Both bits are replaced together: MF_ENABLED is 0, so passing it clears grayed and
        // disabled alike.
        item.flags = (item.flags & ~state) | (enable & state);
        return TRUE;
    });
    // A failed lookup comes out as -1, which callers can tell from 0, the result for an item that
    // was enabled.
    return static_cast<BOOL>(previous);
}
