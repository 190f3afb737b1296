/*
 * Answers questions about a window by asking the window system at the moment of the call, so
 * results follow the window as it changes. A null handle or a failed call yields an empty value (a
 * zero Rect, an empty string, 0 or a null Window) rather than an error.
 */
#include <platform/testing/window.h>

#include <platform/win32/window.h>

namespace platform::testing {

bool Window::exists() const { return handle_ && IsWindow(handle_); }

Rect Window::rect() const {
    RECT r{};
    return GetWindowRect(handle_, &r) ? Rect(r) : Rect{};
}

Rect Window::client_rect() const {
    RECT r{};
    return GetClientRect(handle_, &r) ? Rect(r) : Rect{};
}

// The client rectangle moved to screen coordinates: if (0, 0) maps to (100, 80) and the client is
// 300 by 200, the result is 100, 80, 400, 280.
Rect Window::client_area() const {
    const Rect client = client_rect();
    const POINT origin = to_screen(POINT{0, 0});
    return exists() ? Rect{origin.x, origin.y, origin.x + client.width(), origin.y + client.height()}
                    : Rect{};
}

POINT Window::to_screen(POINT client) const {
    return ClientToScreen(handle_, &client) ? client : POINT{};
}

std::string Window::text() const {
    const int length = GetWindowTextLengthA(handle_);
    if (length <= 0) return {};
    // The extra character holds the terminating NUL. The resize then trims to what was really
    // copied, since the reported length may exceed the text's.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(handle_, text.data(), length + 1)));
    return text;
}

std::string Window::class_name() const {
    // A class name has at most 256 characters, plus the NUL.
    char name[257] = {};
    return std::string(name, static_cast<std::size_t>(GetClassNameA(handle_, name, sizeof name)));
}

int Window::id() const { return handle_ ? GetDlgCtrlID(handle_) : 0; }

DWORD Window::style() const {
    return handle_ ? static_cast<DWORD>(GetWindowLongA(handle_, GWL_STYLE)) : 0;
}

bool Window::visible() const { return handle_ && IsWindowVisible(handle_); }

bool Window::enabled() const { return handle_ && IsWindowEnabled(handle_); }

DWORD Window::thread() const { return handle_ ? GetWindowThreadProcessId(handle_, nullptr) : 0; }

Window Window::parent() const {
    // Without the style test a top-level window would report the desktop as its parent. The style
    // of a null handle is 0, which covers that case as well.
    return Window((style() & WS_CHILD) ? GetAncestor(handle_, GA_PARENT) : nullptr);
}

Window Window::owner() const { return Window(handle_ ? GetWindow(handle_, GW_OWNER) : nullptr); }

Window Window::item(int id) const { return Window(handle_ ? GetDlgItem(handle_, id) : nullptr); }

std::vector<Window> Window::children() const {
    std::vector<Window> children;
    if (!handle_) return children;
    // Direct children only, from the top of the Z order down.
    for (HWND child = GetWindow(handle_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.emplace_back(child);
    return children;
}

std::ostream& operator<<(std::ostream& out, const Window& w) {
    if (!w.exists()) return out << "window " << static_cast<const void*>(w.handle()) << " (none)";
    return out << w.class_name() << " \"" << w.text() << "\" " << w.rect();
}

} // namespace platform::testing
