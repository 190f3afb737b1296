// The fonts dialogs use. A template's font is made once per face, size, weight, slant and
// charset and kept for the life of the process: every dialog asking for it shares the handle
// (WM_GETFONT gives it out) and its base units are measured once.
#pragma once

#include <platform/win32/types.h>

#include "user/dialog/base_units.h"
#include "user/dialog/dialog_template.h"

namespace platform::user::dialog {

struct DialogFont {
    HFONT font = nullptr;
    BaseUnits units;
};

DialogFont dialog_font(const FontSpec& spec);

// The font of dialogs without DS_SETFONT, and of GetDialogBaseUnits: the system font.
DialogFont system_dialog_font();

// The font message boxes use: "MS Sans Serif" 8.
DialogFont message_font();

} // namespace platform::user::dialog
