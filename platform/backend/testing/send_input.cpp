/*
 * Builds INPUT records, injects them with SendInput and pumps the calling thread, so that its
 * windows have seen the input before the caller goes on. reset_input takes the same path to bring
 * keys, buttons and pointer to a known state between tests.
 */
#include "backend/testing/send_input.h"

#include <algorithm>
#include <iterator>

#include <platform/win32/gdi.h>

#include "backend/testing/pump.h"
#include "user/input/key_state.h"

namespace platform::testing::detail {

namespace {

// Keys whose scan codes carry the extended prefix on a real keyboard.
constexpr UINT extended_keys[] = {VK_LEFT, VK_UP,     VK_RIGHT,  VK_DOWN,    VK_PRIOR,
                                  VK_NEXT, VK_END,    VK_HOME,   VK_INSERT,  VK_DELETE,
                                  VK_DIVIDE, VK_NUMLOCK, VK_RCONTROL, VK_RMENU, VK_SNAPSHOT};

// Ties the virtual key under which a button's state is read to the mouse event that releases it.
struct HeldButton {
    int virtual_key;
    DWORD up_flag;
};

constexpr HeldButton mouse_buttons[] = {{VK_LBUTTON, MOUSEEVENTF_LEFTUP},
                                        {VK_RBUTTON, MOUSEEVENTF_RIGHTUP},
                                        {VK_MBUTTON, MOUSEEVENTF_MIDDLEUP}};

// Mouse buttons have virtual keys in the range reset_input scans for the keyboard; without this
// test they would also be sent a key-up.
bool is_mouse_button(int virtual_key) {
    return std::any_of(std::begin(mouse_buttons), std::end(mouse_buttons),
                       [&](const HeldButton& b) { return b.virtual_key == virtual_key; });
}

} // namespace

void send_input(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    pump();
}

INPUT mouse_input(DWORD flags, LONG dx, LONG dy, DWORD data) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    return input;
}

INPUT key_input(UINT virtual_key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtual_key);
    // The flag tells, for instance, the arrow keys from the same keys on the numeric pad.
    const bool extended = std::find(std::begin(extended_keys), std::end(extended_keys),
                                    virtual_key) != std::end(extended_keys);
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void reset_input() {
    std::vector<INPUT> inputs;
    // The top bit of the state means the key is down now.
    for (const HeldButton& button : mouse_buttons)
        if (GetAsyncKeyState(button.virtual_key) & 0x8000) inputs.push_back(mouse_input(button.up_flag));
    for (int key = 1; key < 256; ++key)
        if (!is_mouse_button(key) && (GetAsyncKeyState(key) & 0x8000))
            inputs.push_back(key_input(static_cast<UINT>(key), true));
    // The low bit is the toggle, which only a new press changes. If Caps Lock is also held, the
    // loop above has queued its release first, so the press here counts as a fresh one.
    if (user::key_state(VK_CAPITAL, user::KeyView::asynchronous) & 1) {
        inputs.push_back(key_input(VK_CAPITAL, false));
        inputs.push_back(key_input(VK_CAPITAL, true));
    }
    send_input(std::move(inputs));
    // The pointer moves after the releases, so buttons go up where it stood. On an 800 by 600
    // screen it ends at (799, 599).
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    pump();
}

} // namespace platform::testing::detail
