// Where the items of a popup menu go, and how big its window is, in the classic look.
#pragma once

#include <string_view>
#include <vector>

#include <platform/win32/types.h>

#include "user/menu/menu.h"

namespace platform::user {

// The raised edge and a one-pixel gap around the items.
inline constexpr int popup_frame = 3;

struct PopupLayout {
    SIZE size{};              // the window, frame included
    std::vector<RECT> items;  // one per item, in window coordinates
    int gutter = 0;           // the check mark column at the left and the arrow column at the right
};

// The font menus are drawn with (shared; never deleted).
HFONT menu_font();

PopupLayout layout_popup(const std::vector<MenuItem>& items);

// An item's text split at its first tab: the label and the right-aligned accelerator text.
struct ItemText {
    std::string_view label;
    std::string_view accelerator;
};
ItemText split_item_text(std::string_view text);

} // namespace platform::user
