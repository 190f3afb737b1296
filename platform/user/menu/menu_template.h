// Menus from the platform's menu template (the RT_MENU resource layout).
#pragma once

#include <cstddef>
#include <cstdint>

#include <platform/win32/types.h>

namespace platform::user {

// Builds the menu a template (standard or extended layout) describes: a menu bar whose popups
// are popup menus. `size` bounds the reading (the resource's size); null with
// ERROR_INVALID_DATA for a malformed template, leaving no menu behind.
HMENU menu_from_template(const std::uint8_t* bytes, std::size_t size);

// LoadMenuIndirectA gets an address without a size: the reader may look this far past it,
// and a valid template stops at its last item long before.
inline constexpr std::size_t unbounded_menu_template_size = 1 << 20;

} // namespace platform::user
