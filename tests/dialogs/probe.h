// A control of the tests' own class that answers WM_GETDLGCODE with the low word of its style
// and keeps a log of what the dialog manager tells it, and a dialog procedure that logs what
// its dialog hears.
#pragma once

#include <string>
#include <vector>

#include <platform/win32.h>

#include "dialogs/template_bytes.h"

namespace dialog_test {

inline constexpr char probe_class[] = "DialogProbe";
// A probe that behaves as a push button: BM_SETSTYLE turns its code default or not.
inline constexpr DWORD push_probe = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;

struct Event {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// What probes and the logging dialog procedure saw, in order.
inline std::vector<Event>& events() {
    static std::vector<Event> log;
    return log;
}

inline std::vector<Event> events_of(UINT message) {
    std::vector<Event> out;
    for (const Event& e : events())
        if (e.message == message) out.push_back(e);
    return out;
}

// The bytes of creation data a probe was created with, after the size word.
inline std::vector<std::vector<std::uint8_t>>& creation_data() {
    static std::vector<std::vector<std::uint8_t>> log;
    return log;
}

inline LRESULT CALLBACK probe_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
        const auto* data = static_cast<const std::uint8_t*>(cs->lpCreateParams);
        creation_data().emplace_back(data ? std::vector<std::uint8_t>(data + 2, data + 2 + (data[0] | (data[1] << 8)))
                                          : std::vector<std::uint8_t>{});
        return 0;
    }
    case WM_GETDLGCODE: return GetWindowLongA(window, GWL_STYLE) & 0xFFFF;
    case WM_SETFONT:
    case BM_CLICK:
        events().push_back({window, message, wparam, lparam});
        return 0;
    case BM_SETSTYLE: {
        events().push_back({window, message, wparam, lparam});
        DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
        if (style & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            style &= ~static_cast<DWORD>(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
            style |= (wparam & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
            SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(style));
        }
        return 0;
    }
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

inline void register_probe() {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &probe_procedure;
        wc.lpszClassName = probe_class;
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
}

// Logs the dialog's WM_SETFONT, WM_INITDIALOG and WM_COMMAND. WM_INITDIALOG answers with the
// init param's low bit, so a test chooses whether the dialog manager places the focus; when
// it does not, the procedure gives it to the tab stop after the one it was offered.
inline INT_PTR CALLBACK logging_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_SETFONT:
        events().push_back({window, message, wparam, lparam});
        return FALSE;
    case WM_COMMAND:
        events().push_back({window, message, wparam, lparam});
        return TRUE;
    case WM_INITDIALOG:
        events().push_back({window, message, wparam, lparam});
        if (!(lparam & 1) && wparam) SetFocus(GetNextDlgTabItem(window, reinterpret_cast<HWND>(wparam), FALSE));
        return lparam & 1;
    default: return FALSE;
    }
}

// A probe item of the template: `code` is what it answers to WM_GETDLGCODE.
inline Item probe(DWORD code, DWORD styles, short x, short y, short cx, short cy, DWORD id) {
    return Item{static_cast<DWORD>(WS_CHILD) | styles | code, 0, 0, x, y, cx, cy, id, text(probe_class), text("probe"), {}};
}

// A modeless dialog from the template, run by logging_procedure with `param`.
inline HWND create_logged(const Dialog& d, HWND parent = nullptr, LPARAM param = 1) {
    register_probe();
    const Aligned t(bytes_of(d));
    return CreateDialogIndirectParamA(nullptr, t.get(), parent, &logging_procedure, param);
}

} // namespace dialog_test
