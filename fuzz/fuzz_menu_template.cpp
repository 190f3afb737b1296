// Menu templates in both layouts, read within their exact size. A template that is refused
// leaves no menu behind; one that is accepted is walked and destroyed, and after that the
// menu table holds what it held before: no popup may be left attached to nothing.
#include <cstdint>
#include <cstdlib>

#include <platform/win32.h>
#include <platform/win32/menu.h>

#include "user/menu/menu_table.h"
#include "user/menu/menu_template.h"

namespace {

void walk(HMENU menu, int depth) {
    if (depth > 64) std::abort();  // deeper than the reader allows
    const int count = GetMenuItemCount(menu);
    if (count < 0) std::abort();
    for (int i = 0; i < count; ++i) {
        char text[16];
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (const HMENU sub = GetSubMenu(menu, i)) walk(sub, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t before = platform::user::menu_handles().size();
    if (const HMENU menu = platform::user::menu_from_template(data, size)) {
        walk(menu, 0);
        if (!DestroyMenu(menu)) std::abort();
    } else if (GetLastError() != ERROR_INVALID_DATA && GetLastError() != ERROR_NOT_ENOUGH_MEMORY) {
        std::abort();
    }
    if (platform::user::menu_handles().size() != before) std::abort();
    return 0;
}
