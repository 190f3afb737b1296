// Where the cursor is, in screen coordinates. The input stage moves it; every queued message
// is stamped with it.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

POINT cursor_position();
void set_cursor_position(POINT point);

} // namespace platform::user
