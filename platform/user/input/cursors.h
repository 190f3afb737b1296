// The cursor shown: the system cursors (IDC_*) and cursors loaded from images, handed to the
// backend when they change.
#pragma once

#include <platform/win32/window.h>

namespace platform::user {

// The shared cursor for an IDC_* name, made on first use; null for any other name. Its image
// is empty: the backend draws the system's own shape for it.
HCURSOR system_cursor(LPCSTR name);
// The IDC_* number of a system cursor, 0 for any other handle.
UINT system_cursor_id(HCURSOR cursor);

} // namespace platform::user
