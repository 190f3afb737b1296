/*
 * Stores, reads and copies out a window's text, taking the window lock around each access to the
 * stored string.
 */
#include "user/window/text.h"

#include <algorithm>
#include <cstring>

#include "user/window/windows.h"

namespace platform::user {

void set_text(Window& window, LPCSTR text) {
    // An ordinal (a resource id in a dialog template) is not text.
    std::string value = text && !IS_INTRESOURCE(text) ? std::string(text) : std::string();
    WindowLock lock(window_mutex());
    window.text = std::move(value);
}

std::string text_of(const Window& window) {
    WindowLock lock(window_mutex());
    // The copy is made while the lock is held, so the caller's string is unaffected by later
    // changes.
    return window.text;
}

int copy_text(const std::string& text, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // For "Button" and a size of 5 this is 4: "Butt" and the NUL.
    const auto count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

} // namespace platform::user
