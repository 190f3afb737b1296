// The calls that reach a dialog's controls by id.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <platform/win32/button.h>
#include <platform/win32/controls.h>
#include <platform/win32/dialog.h>

#include "kernel/fail.h"

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    const HWND control = GetDlgItem(dialog, id);
    // A missing control still leaves an empty string, so the caller does not read an uninitialised
    // buffer.
    if (!control) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(control, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
    // The longest text, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    // The same bits print differently: 0xFFFFFFFF gives "-1" when signed and "4294967295" when
    // not.
    if (is_signed) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", value);
    }
    return SetDlgItemTextA(dialog, id, text);
}

// Leading blanks and a sign (when signed) are allowed; anything after the digits, or a value
// out of range, is not a number.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
    // Cleared first, so each early return reports failure. The returned 0 alone cannot tell a
    // failure from the number 0.
    if (translated) *translated = FALSE;
    char text[64];
    if (!GetDlgItemTextA(dialog, id, text, sizeof text)) return 0;
    const char* start = text;
    while (*start == ' ' || *start == '\t') ++start;
    // The range test below would let "-0" through as zero; an unsigned field accepts no minus at
    // all.
    if (!is_signed && *start == '-') return 0;
    char* end = nullptr;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start || *end != '\0') return 0;
    // strtoll clamps a huge number to the limits of long long, which lie outside both ranges, so
    // overflow fails here too.
    const bool fits = is_signed ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX;
    if (!fits) return 0;
    if (translated) *translated = TRUE;
    // A negative number comes back as its two's complement bits: -5 is 0xFFFFFFFB, which the
    // caller casts to int.
    return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, message, wparam, lparam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return FALSE;
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    // A missing control gives 0, the same answer as BST_UNCHECKED.
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

// Checks `check_id` and clears the other buttons whose ids lie in the range.
BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
    if (!IsWindow(dialog)) return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    // The wider counter lets the loop end when last_id is INT_MAX. A check_id outside the range
    // clears every button found in it.
    for (long long id = first_id; id <= last_id; ++id)
        if (const HWND control = GetDlgItem(dialog, static_cast<int>(id)))
            SendMessageA(control, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}
