// The system's own icons (LoadIconA(NULL, IDI_*)), drawn by the layer in the classic shapes,
// 32 x 32, made once, shared and kept for the life of the process.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::resources {

// IDI_APPLICATION (also for IDI_WINLOGO and IDI_SHIELD), IDI_HAND, IDI_QUESTION,
// IDI_EXCLAMATION, IDI_ASTERISK; null for any other name.
HICON system_icon(LPCSTR name);

// The icon of a message box's `type & MB_ICONMASK`, or null for none (or MB_USERICON).
HICON message_box_icon(UINT type);

} // namespace platform::user::resources
