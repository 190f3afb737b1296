// The window handle table, the one lock guarding every window's state and the tree, and the
// desktop at the root of the tree.
//
// Lock order: the window lock, then the kernel's wait lock, then a queue's lock. No window
// procedure ever runs while the window lock is held.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "kernel/handle_table.h"
#include "user/layer_lock.h"
#include "user/window/window.h"

namespace platform::user {

// The table of window handles (tag 3): a destroyed or made-up HWND is detected, not followed.
kernel::HandleTable& window_handles();

std::mutex& window_mutex();
using WindowLock = LayerLock<std::mutex>;

// The window a handle names, on any thread; null when it is not (or no longer) a window.
std::shared_ptr<Window> window_of(HWND handle);

// As window_of, and sets ERROR_INVALID_WINDOW_HANDLE when there is none.
std::shared_ptr<Window> checked_window(HWND handle);

// A window of the calling thread, found through a per-thread cache: the fast path of
// SendMessage and DispatchMessage. Null when the handle is not a window of this thread.
// Valid until the thread destroys the window.
namespace detail {
struct OwnWindowEntry {
    HWND handle = nullptr;
    Window* window = nullptr;
};
inline constexpr std::size_t own_window_slots = 64;
// The handle's index bits pick the entry, so a thread's live windows rarely collide.
inline std::size_t own_window_slot(HWND handle) {
    return (reinterpret_cast<std::uintptr_t>(handle) >> 4) & (own_window_slots - 1);
}
extern thread_local std::array<OwnWindowEntry, own_window_slots> own_windows
    [[gnu::tls_model("initial-exec")]];
Window* own_window_lookup(HWND handle);
} // namespace detail

inline Window* own_window(HWND handle) {
    const detail::OwnWindowEntry& entry = detail::own_windows[detail::own_window_slot(handle)];
    if (entry.handle == handle && handle) return entry.window;
    return detail::own_window_lookup(handle);
}
// Drops a window the calling thread is destroying from its cache.
void forget_own_window(HWND handle);

// The root of the tree; its client area is the screen.
Window& desktop();

// The parent of message-only windows (HWND_MESSAGE): never shown, and apart from the desktop, so
// nothing that looks at the screen's windows finds them and no backend window stands for them.
Window& message_root();

} // namespace platform::user
