#include "user/input/key_state.h"

#include <array>
#include <atomic>
#include <mutex>

#include <platform/win32/messages.h>
#include <platform/win32/window.h>

namespace platform::user {

namespace {

constexpr BYTE down_bit = 0x80;
constexpr BYTE toggle_bit = 0x01;

using Keys = std::array<std::atomic<BYTE>, 256>;

Keys asynchronous_keys{};
// Input arrives from several threads (the backend's, any caller of SendInput): each change,
// the generic key's included, is made whole under this lock. Readers need none.
std::mutex asynchronous_changes;
[[gnu::tls_model("initial-exec")]] thread_local Keys thread_keys{};

Keys& keys_of(KeyView view) { return view == KeyView::asynchronous ? asynchronous_keys : thread_keys; }

bool valid(int virtual_key) { return virtual_key >= 0 && virtual_key < 256; }

// The generic key a left or right key also stands for.
int generic_of(int virtual_key) {
    switch (virtual_key) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return 0;
    }
}

void store(Keys& keys, int virtual_key, bool down) {
    std::atomic<BYTE>& key = keys[static_cast<std::size_t>(virtual_key)];
    BYTE state = key.load(std::memory_order_relaxed);
    const bool was_down = (state & down_bit) != 0;
    if (down && !was_down) state ^= toggle_bit;
    state = down ? (state | down_bit) : (state & ~down_bit);
    key.store(state, std::memory_order_relaxed);
}

} // namespace

SHORT key_state(int virtual_key, KeyView view) {
    if (!valid(virtual_key)) return 0;
    const BYTE state = keys_of(view)[static_cast<std::size_t>(virtual_key)].load(std::memory_order_relaxed);
    SHORT result = 0;
    if (state & down_bit) result = static_cast<SHORT>(0x8000);
    if (state & toggle_bit) result = static_cast<SHORT>(result | 1);
    return result;
}

bool key_down(int virtual_key, KeyView view) { return (key_state(virtual_key, view) & 0x8000) != 0; }

void set_key(int virtual_key, bool down, KeyView view) {
    if (!valid(virtual_key)) return;
    Keys& keys = keys_of(view);
    std::unique_lock<std::mutex> lock;
    if (view == KeyView::asynchronous) lock = std::unique_lock(asynchronous_changes);
    store(keys, virtual_key, down);
    if (const int generic = generic_of(virtual_key)) {
        // Down while either side is: the left key is 0xA0 + 2 * (generic - VK_SHIFT).
        const int left = VK_LSHIFT + 2 * (generic - VK_SHIFT);
        store(keys, generic, key_down(left, view) || key_down(left + 1, view));
    }
}

} // namespace platform::user

SHORT GetKeyState(int virtual_key) {
    return platform::user::key_state(virtual_key, platform::user::KeyView::this_thread);
}

// The low bit ("pressed since the last call") is not kept.
SHORT GetAsyncKeyState(int virtual_key) {
    return static_cast<SHORT>(platform::user::key_state(virtual_key, platform::user::KeyView::asynchronous) &
                              0x8000);
}
