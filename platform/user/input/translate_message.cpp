/*
 * Posts the character of a key press to the calling thread's own queue, using that thread's key
 * state for the modifiers. Key releases return TRUE without posting, and so do presses that make
 * no character.
 */
#include <platform/win32/messages.h>

#include "user/input/key_state.h"
#include "user/input/key_translation.h"
#include "user/queue/thread_queues.h"

namespace user = platform::user;

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    switch (msg->message) {
    case WM_KEYUP:
    case WM_SYSKEYUP: return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: break;
    default: return FALSE;
    }
    constexpr auto view = user::KeyView::this_thread;
    // Shift and Control count while held, but Caps Lock counts by its toggle bit.
    const user::Modifiers modifiers{user::key_down(VK_SHIFT, view), user::key_down(VK_CONTROL, view),
                                    (user::key_state(VK_CAPITAL, view) & 1) != 0};
    const auto character = user::character_of(static_cast<int>(msg->wParam), modifiers);
    if (character) {
        const UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        user::current_queue().post(msg->hwnd, message,
                                   static_cast<WPARAM>(static_cast<unsigned char>(*character)),
                                   msg->lParam);
    }
    return TRUE;
}
