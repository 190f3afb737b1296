// SendInput and the cursor position, and leave tracking: input made by the program enters
// the same stage as the backend's.
#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/input/cursor.h"
#include "user/input/input_stage.h"
#include "user/window/windows.h"

namespace user = platform::user;
namespace backend = platform::backend;

namespace {

constexpr int input_size_32_bit = 28;
// The same limit cook.cpp applies when it recognises double clicks; change both together.
constexpr DWORD double_click_ms = 500;

struct ButtonFlag {
    DWORD flag;
    int button;
    backend::InputKind kind;
};

// Also the delivery order when one MOUSEINPUT sets several flags: left down and left up together
// make a click, because down is listed first.
constexpr ButtonFlag button_flags[] = {
    {MOUSEEVENTF_LEFTDOWN, 0, backend::InputKind::button_down},
    {MOUSEEVENTF_LEFTUP, 0, backend::InputKind::button_up},
    {MOUSEEVENTF_RIGHTDOWN, 1, backend::InputKind::button_down},
    {MOUSEEVENTF_RIGHTUP, 1, backend::InputKind::button_up},
    {MOUSEEVENTF_MIDDLEDOWN, 2, backend::InputKind::button_down},
    {MOUSEEVENTF_MIDDLEUP, 2, backend::InputKind::button_up},
};

// One MOUSEINPUT can yield several events: the move first, then buttons, then the wheel. The later
// ones use the position computed for the move, so a press lands where the cursor was sent.
void send_mouse(const MOUSEINPUT& mi) {
    POINT position = user::cursor_position();
    if (mi.dwFlags & MOUSEEVENTF_MOVE) {
        // On a screen 1920 wide, dx 32768 gives 960 and 65535 gives 1919, the last column. The
        // product is taken in 64 bits so that a large dx does not overflow.
        if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
            // 0..65535 spans the screen.
            position.x = static_cast<LONG>((static_cast<long long>(mi.dx) * GetSystemMetrics(SM_CXSCREEN)) / 65536);
            position.y = static_cast<LONG>((static_cast<long long>(mi.dy) * GetSystemMetrics(SM_CYSCREEN)) / 65536);
        } else {
            position.x += mi.dx;
            position.y += mi.dy;
        }
        backend::InputEvent move;
        move.kind = backend::InputKind::mouse_move;
        move.screen = position;
        user::deliver_input(move);
    }
    for (const ButtonFlag& b : button_flags) {
        if (!(mi.dwFlags & b.flag)) continue;
        backend::InputEvent press;
        press.kind = b.kind;
        press.button = b.button;
        press.screen = position;
        user::deliver_input(press);
    }
    if (mi.dwFlags & MOUSEEVENTF_WHEEL) {
        backend::InputEvent wheel;
        wheel.kind = backend::InputKind::wheel;
        wheel.screen = position;
        // mouseData is unsigned; going through LONG restores the sign, so 0xFFFFFF88 becomes -120.
        wheel.wheel_delta = static_cast<int>(static_cast<LONG>(mi.mouseData));
        user::deliver_input(wheel);
    }
}

void send_key(const KEYBDINPUT& ki) {
    backend::InputEvent key;
    key.kind = (ki.dwFlags & KEYEVENTF_KEYUP) ? backend::InputKind::key_up : backend::InputKind::key_down;
    key.virtual_key = ki.wVk;
    // Bit 0x100 marks an extended key, and cook_key tests the same bit: scan code 0x1D with the
    // flag becomes 0x11D.
    key.scan_code = ki.wScan | ((ki.dwFlags & KEYEVENTF_EXTENDEDKEY) ? 0x100u : 0u);
    key.screen = user::cursor_position();
    user::deliver_input(key);
}

} // namespace

UINT SendInput(UINT count, LPINPUT inputs, int size) {
    if (!inputs || (size != static_cast<int>(sizeof(INPUT)) && size != input_size_32_bit))
        return platform::fail<UINT>(ERROR_INVALID_PARAMETER);
    // Counts the inputs delivered. The loop stops at the first entry of an unsupported kind, such
    // as a Unicode key, and what was delivered before it stays delivered: a mouse move, a key and
    // a Unicode key return 2.
    UINT taken = 0;
    for (; taken < count; ++taken) {
        const INPUT& input = inputs[taken];
        if (input.type == INPUT_MOUSE)
            send_mouse(input.mi);
        else if (input.type == INPUT_KEYBOARD && !(input.ki.dwFlags & KEYEVENTF_UNICODE))
            send_key(input.ki);
        else
            break;
    }
    return taken;
}

// Moving the cursor is input: the window under it gets a mouse move.
BOOL SetCursorPos(int x, int y) {
    // The stored position is not written here; the input stage moves it on delivery.
    backend::InputEvent move;
    move.kind = backend::InputKind::mouse_move;
    move.screen = POINT{x, y};
    user::deliver_input(move);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point) return platform::fail(ERROR_INVALID_PARAMETER);
    *point = user::cursor_position();
    return TRUE;
}

UINT GetDoubleClickTime() { return double_click_ms; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    // The program may give the structure's 32-bit size (16) or our own.
    if (!track || (track->cbSize != sizeof(TRACKMOUSEEVENT) && track->cbSize != 16))
        return platform::fail(ERROR_INVALID_PARAMETER);
    // A query overrides the other flags and writes its answer into the caller's structure:
    // TME_LEAVE with the tracked window, or 0 with null.
    if (track->dwFlags & TME_QUERY) {
        const HWND tracked = user::tracked_window();
        track->dwFlags = tracked ? TME_LEAVE : 0;
        track->hwndTrack = tracked;
        return TRUE;
    }
    if (!(track->dwFlags & TME_LEAVE)) return TRUE;
    if (track->dwFlags & TME_CANCEL) {
        // Cancelling for a window other than the tracked one leaves the tracking alone and still
        // succeeds.
        if (user::tracked_window() == track->hwndTrack) user::track_leave(nullptr);
        return TRUE;
    }
    if (!user::checked_window(track->hwndTrack)) return FALSE;
    // A repeated request changes nothing; a cursor already outside gets its message at once.
    if (user::tracked_window() == track->hwndTrack) return TRUE;
    // Registered before the check, so that the check already applies to this window at the current
    // cursor position.
    user::track_leave(track->hwndTrack);
    user::check_leave(user::cursor_position(), nullptr);
    return TRUE;
}

// The common controls library's name for the same call.
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT track) { return TrackMouseEvent(track); }
