// Menus from the platform's menu template (the RT_MENU resource layout).
#pragma once

#include <cstddef>
#include <cstdint>

#include <platform/win32/types.h>

namespace platform::user {

// Builds the menu a template describes: a menu bar whose popups are popup menus. `size` bounds
// the reading (the resource's size); null with ERROR_INVALID_DATA for a malformed template,
// leaving no menu behind.
HMENU menu_from_template(const std::uint8_t* bytes, std::size_t size);

} // namespace platform::user
