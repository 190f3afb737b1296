// Drawing a popup menu's window in the classic look.
#pragma once

#include <vector>

#include <platform/win32/types.h>

#include "user/menu/menu.h"
#include "user/menu/popup_layout.h"

namespace platform::user {

// `selected` is the highlighted item, or -1.
void paint_popup(HDC dc, const PopupLayout& layout, const std::vector<MenuItem>& items, int selected);

} // namespace platform::user
