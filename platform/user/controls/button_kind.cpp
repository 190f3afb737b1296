/*
 * Maps a button style to its fixed properties through a table with one row for each of the 16
 * values of the type bits. button_kind answers by type alone and governs behaviour, while
 * button_face also looks at BS_PUSHLIKE and governs only the look.
 */
#include "user/controls/button_kind.h"

#include <array>

#include <platform/win32/button.h>
#include <platform/win32/dialog.h>
#include <platform/win32/window.h>

namespace platform::user {

namespace {

using enum ButtonFace;
using enum ButtonAuto;

// DLGC_UNDEFPUSHBUTTON tells the dialog manager that this is a push button which is not the
// default one at present.
constexpr UINT push_code = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
constexpr UINT radio_code = DLGC_BUTTON | DLGC_RADIOBUTTON;

// Indexed by type. The check-box and radio types take their background from the parent's
// WM_CTLCOLORSTATIC; push and owner-drawn buttons ask with WM_CTLCOLORBTN.
constexpr std::array<ButtonKind, 16> kinds{{
        /* BS_PUSHBUTTON      */ {push, manual, push_code, 0, false, WM_CTLCOLORBTN},
        /* BS_DEFPUSHBUTTON   */ {push, manual, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, 0, false, WM_CTLCOLORBTN},
        /* BS_CHECKBOX        */ {check, manual, DLGC_BUTTON, 1, false, WM_CTLCOLORSTATIC},
        /* BS_AUTOCHECKBOX    */ {check, toggle, DLGC_BUTTON, 1, false, WM_CTLCOLORSTATIC},
        /* BS_RADIOBUTTON     */ {radio, manual, radio_code, 1, true, WM_CTLCOLORSTATIC},
        /* BS_3STATE          */ {check, manual, DLGC_BUTTON, 2, false, WM_CTLCOLORSTATIC},
        /* BS_AUTO3STATE      */ {check, cycle, DLGC_BUTTON, 2, false, WM_CTLCOLORSTATIC},
        /* BS_GROUPBOX        */ {group, manual, DLGC_STATIC, 0, false, WM_CTLCOLORSTATIC},
        /* BS_USERBUTTON      */ {push, manual, DLGC_BUTTON, 0, true, WM_CTLCOLORBTN},
        /* BS_AUTORADIOBUTTON */ {radio, select, radio_code, 1, false, WM_CTLCOLORSTATIC},
        /* BS_PUSHBOX         */ {push, manual, DLGC_BUTTON, 0, false, WM_CTLCOLORBTN},
        /* BS_OWNERDRAW       */ {owner, manual, DLGC_BUTTON, 0, true, WM_CTLCOLORBTN},
        /* 0xC .. 0xF: unknown */ {push, manual, DLGC_BUTTON, 0, false, WM_CTLCOLORBTN},
        {push, manual, DLGC_BUTTON, 0, false, WM_CTLCOLORBTN},
        {push, manual, DLGC_BUTTON, 0, false, WM_CTLCOLORBTN},
        {push, manual, DLGC_BUTTON, 0, false, WM_CTLCOLORBTN},
}};

} // namespace

// The mask leaves 0 to 15 and the table has 16 rows, so no style can index past its end:
// 0x50010009 gives row 9, BS_AUTORADIOBUTTON. The reference is to static data and stays valid.
const ButtonKind& button_kind(DWORD style) { return kinds[style & BS_TYPEMASK]; }

ButtonFace button_face(DWORD style) {
    const ButtonFace face = button_kind(style).face;
    // Only check boxes and radio buttons change their face; the flag has no effect on the other
    // types. BS_AUTOCHECKBOX with BS_PUSHLIKE draws as a push button, yet its kind still toggles
    // and has a highest check state of 1.
    if ((style & BS_PUSHLIKE) && (face == check || face == radio)) return push;
    return face;
}

} // namespace platform::user
