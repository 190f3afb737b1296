// IsDialogMessage: the dialog manager's keyboard interface.
#include <array>
#include <cctype>
#include <string>

#include <platform/win32/button.h>
#include <platform/win32/controls.h>
#include <platform/win32/dialog.h>

#include "user/dialog/dialog_focus.h"
#include "user/dialog/mnemonic.h"
#include "user/dialog/tab_order.h"

namespace platform::user::dialog {

namespace {

// The message goes along in lParam, so a control can ask for one key and leave the others to the
// dialog.
UINT dialog_code(HWND control, const MSG& msg) {
    return static_cast<UINT>(
        SendMessageA(control, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)));
}

bool shift_down() { return GetKeyState(VK_SHIFT) < 0; }

HWND focus_in(HWND dialog) {
    const HWND focus = GetFocus();
    return focus && IsChild(dialog, focus) ? focus : nullptr;
}

// Sent, not posted: the dialog's handler has run by the time this returns and may have destroyed
// the dialog, so callers touch no window afterwards.
void command(HWND dialog, int id, HWND control) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void on_tab(HWND dialog) {
    if (const HWND next = next_tab_item(dialog, focus_in(dialog), shift_down())) focus_control(dialog, next);
}

void on_arrow(HWND dialog, WPARAM key) {
    const HWND focus = focus_in(dialog);
    if (!focus) return;
    const HWND next = next_group_item(dialog, focus, key == VK_LEFT || key == VK_UP);
    // A group with no other item to move to returns the focus itself; clicking it again would
    // repeat its notification.
    if (next == focus) return;
    focus_control(dialog, next);
    const UINT code = static_cast<UINT>(SendMessageA(next, WM_GETDLGCODE, 0, 0));
    const auto type = static_cast<DWORD>(GetWindowLongA(next, GWL_STYLE)) & BS_TYPEMASK;
    // An auto radio button is selected as the arrow reaches it, while a plain BS_RADIOBUTTON only
    // gets the focus. The dialog code is tested too, because the low style bits mean something
    // else in other window classes.
    if ((code & DLGC_RADIOBUTTON) && type == BS_AUTORADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
}

// A push button with the focus answers Enter itself; otherwise the default button does, and a
// dialog without one hears IDOK.
void on_enter(HWND dialog, UINT focus_code) {
    // focus_code is the answer handle_key already got for this key press, so the control is not
    // asked twice.
    if (const HWND focus = focus_in(dialog); focus && (focus_code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        command(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    // Asked by message rather than read from the state, so the dialog procedure can supply its own
    // answer.
    const auto answer = static_cast<DWORD>(SendMessageA(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(answer) != DC_HASDEFID) {
        command(dialog, IDOK, GetDlgItem(dialog, IDOK));
        return;
    }
    const HWND button = GetDlgItem(dialog, LOWORD(answer));
    // A disabled default button only beeps. An id without a control still goes out as a command,
    // with a null handle.
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    command(dialog, LOWORD(answer), button);
}

bool is_static_class(HWND control) {
    // A longer class name is cut to seven characters and so cannot equal the six letters of
    // "static".
    std::array<char, 8> name{};
    GetClassNameA(control, name.data(), static_cast<int>(name.size()));
    std::string lower(name.data());
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "static";
}

std::string text_of(HWND control) {
    // The length is only used to size the buffer, with room for the terminator; the count
    // GetWindowTextA returns then sets the real size.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The control after the focus, in dialog order, whose mnemonic is `typed`.
HWND control_with_mnemonic(HWND dialog, WPARAM typed) {
    const std::vector<HWND> order = navigation_order(dialog);
    const HWND focus = focus_in(dialog);
    std::size_t start = order.size();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == focus) start = i;
    // With four controls and the focus on index 2 the order is 3, 0, 1, 2: the focus control comes
    // last, so repeated presses cycle through controls sharing a mnemonic. An empty list skips the
    // loop and its division by zero.
    for (std::size_t k = 1; k <= order.size(); ++k) {
        const HWND control = order[(start + k) % order.size()];
        if (!can_take_focus(control)) continue;
        // SS_NOPREFIX makes an ampersand plain text. The class is tested first because other
        // classes use that style bit for something else.
        if (is_static_class(control) && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX)) continue;
        if (mnemonic_matches(mnemonic_of(text_of(control)), static_cast<unsigned>(typed))) return control;
    }
    return nullptr;
}

// A button is focused and clicked; a label sends the focus on to the next tab stop.
bool on_mnemonic(HWND dialog, WPARAM typed) {
    const HWND control = control_with_mnemonic(dialog, typed);
    if (!control) return false;
    const UINT code = static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, 0, 0));
    if (code & DLGC_STATIC) {
        const HWND next = next_tab_item(dialog, control, false);
        // A label with no other tab stop to go to moves nothing, but the key still counts as
        // handled.
        if (next && next != control) focus_control(dialog, next);
    } else {
        // The focus moves before the click, so the click handler already sees the button as the
        // focus control.
        focus_control(dialog, control);
        if (code & DLGC_BUTTON) SendMessageA(control, BM_CLICK, 0, 0);
    }
    return true;
}

// The keys the dialog manager takes for itself; false leaves the message to its window.
bool handle_key(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
    // Asked only after the message filter, so mouse, paint and timer messages cost no extra call.
    const UINT code = dialog_code(msg.hwnd, msg);
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.message) {
    case WM_KEYDOWN:
        switch (msg.wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            on_tab(dialog);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) return false;
            on_arrow(dialog, msg.wParam);
            return true;
        case VK_RETURN:
            on_enter(dialog, code);
            return true;
        case VK_ESCAPE:
            command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
            return true;
        default:
            return false;
        }
    case WM_CHAR:
        // A letter without Alt works as a mnemonic only where the control does not want
        // characters; in an edit field it is typed.
        return !(code & DLGC_WANTCHARS) && on_mnemonic(dialog, msg.wParam);
    // Alt with a letter ignores DLGC_WANTCHARS, so mnemonics work from an edit field as well.
    // Without a match the message goes on to its window.
    case WM_SYSCHAR:
        return on_mnemonic(dialog, msg.wParam);
    default:
        return false;
    }
}

} // namespace

} // namespace platform::user::dialog

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
    namespace dlg = platform::user::dialog;
    if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
    // Messages for other windows, and thread messages with a null window, stay with the caller's
    // own loop.
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    // A key taken here skips TranslateMessage, so no WM_CHAR follows a handled Tab or Enter.
    if (dlg::handle_key(dialog, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessageA(msg);
    // TRUE tells the caller the message is finished; dispatching it again would deliver it twice.
    return TRUE;
}
