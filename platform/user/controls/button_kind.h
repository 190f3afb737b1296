// What each BUTTON type (style & BS_TYPEMASK) is: how it looks, what a click does to it, what
// it tells the dialog manager and its parent.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

enum class ButtonFace { push, check, radio, group, owner };
// What a click does to the check state: nothing, toggle it, cycle through the three states, or
// check this button and uncheck the other automatic radio buttons of its group.
enum class ButtonAuto { manual, toggle, cycle, select };

struct ButtonKind {
    ButtonFace face;
    ButtonAuto on_click;
    UINT dialog_code;   // the answer to WM_GETDLGCODE
    UINT max_check;     // highest BM_SETCHECK state; 0: the type has no check state
    bool double_clicks; // BN_DBLCLK even without BS_NOTIFY
    UINT colour_message; // WM_CTLCOLORBTN or WM_CTLCOLORSTATIC, for the background brush
};

// The kind of a button with this style; types the table does not know are push buttons.
const ButtonKind& button_kind(DWORD style);

// The face the style draws: BS_PUSHLIKE check boxes and radio buttons look like push buttons.
ButtonFace button_face(DWORD style);

} // namespace platform::user
