// A menu: an ordered list of items, each a command, a separator or a popup that opens another
// menu. Menus are named by handles (HMENU) and may be used from any thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <platform/win32/menu.h>

#include "kernel/handle_table.h"

namespace platform::user {

// The MF_* bits an item keeps: its kind and its state.
inline constexpr UINT item_flag_mask = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP |
                                       MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR | MF_HELP;

struct MenuItem {
    UINT flags = 0;
    UINT id = 0;          // a popup item has none
    std::string text;     // '&' marks the mnemonic, '\t' starts the accelerator text
    HMENU popup = nullptr;

    bool is_separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool is_popup() const { return (flags & MF_POPUP) != 0; }
    bool is_enabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
};

class Menu final : public kernel::Object {
public:
    explicit Menu(bool is_popup) : is_popup(is_popup) {}

    const bool is_popup; // CreatePopupMenu, as opposed to a menu bar
    std::vector<MenuItem> items; // guarded by the menu lock
};

} // namespace platform::user
