// The order the dialog manager walks a dialog's controls in: template order (the children's
// z-order), with the controls of a WS_EX_CONTROLPARENT child in place of that child.
#pragma once

#include <vector>

#include <platform/win32/types.h>

namespace platform::user::dialog {

std::vector<HWND> navigation_order(HWND dialog);

// Visible and enabled by its own style bits, so that a dialog still hidden during
// WM_INITDIALOG has tab stops.
bool can_take_focus(HWND control);

// The next (previous) tab stop after `from`, wrapping; from null: the first (last). `from`
// itself when nothing else qualifies (null if it was null).
HWND next_tab_item(HWND dialog, HWND from, bool previous);
// The same inside the WS_GROUP group of `from`, with or without WS_TABSTOP.
HWND next_group_item(HWND dialog, HWND from, bool previous);

} // namespace platform::user::dialog
