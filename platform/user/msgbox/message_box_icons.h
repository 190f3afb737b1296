// The four message box icons (MB_ICONHAND, QUESTION, EXCLAMATION, ASTERISK), drawn by the
// layer in the classic shapes: a red disc with a cross, a white disc with a blue question
// mark, a yellow triangle with an exclamation mark, a white disc with a blue "i". Made once and
// kept for the life of the process.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::msgbox {

// The icon of `type & MB_ICONMASK`, or null for none (or MB_USERICON).
HICON message_box_icon(UINT type);

} // namespace platform::user::msgbox
