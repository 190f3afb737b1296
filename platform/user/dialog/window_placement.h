// Where dialogs and message boxes go on the screen.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::dialog {

RECT screen_rect();
// `frame` moved (not resized) so that as much of it as fits lies on the screen, its top-left
// corner first.
RECT kept_on_screen(RECT frame);
// A frame of `frame`'s size centred over `area`.
RECT centred_over(const RECT& frame, const RECT& area);
// Moves a top-level window onto the screen (DM_REPOSITION); child windows stay.
void keep_on_screen(HWND window);

} // namespace platform::user::dialog
