// A window as a test sees it: where it is, what it says, what it looks like. A value wrapping
// an HWND; every question about a window that is gone (or was never found) has an empty
// answer, never a crash.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <platform/win32/types.h>

#include <platform/testing/geometry.h>
#include <platform/testing/picture.h>

namespace platform::testing {

class Window {
public:
    Window() = default;
    explicit Window(HWND handle) : handle_(handle) {}

    HWND handle() const { return handle_; }
    // Whether a window was found; exists() tells whether it is still there.
    explicit operator bool() const { return handle_ != nullptr; }
    bool exists() const;

    // Screen coordinates, frame included.
    Rect rect() const;
    // Client coordinates: (0, 0, width, height).
    Rect client_rect() const;
    // The client area in screen coordinates.
    Rect client_area() const;
    POINT centre() const { return rect().centre(); }
    // A point of the client area on the screen.
    POINT to_screen(POINT client) const;

    std::string text() const;
    std::string class_name() const;
    int id() const;
    DWORD style() const;
    bool visible() const;
    bool enabled() const;
    DWORD thread() const;

    // The parent of a child window; none for a top-level window.
    Window parent() const;
    Window owner() const;
    // The child with this control id (direct children only, as GetDlgItem).
    Window item(int id) const;
    // Direct children, the top of the z-order first.
    std::vector<Window> children() const;

    // The window's pixels as its top-level window last presented them to the screen, even
    // where another window covers them; window coordinates, frame included. CLR_INVALID
    // outside the window.
    COLORREF pixel(int x, int y) const;
    Picture picture() const;
    bool screenshot(const std::string& path) const;

    friend bool operator==(const Window&, const Window&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Window& w);

private:
    HWND handle_ = nullptr;
};

// What to look for; every field given must match. Text and class names match exactly (a
// button reading "OK" with a mnemonic is "&OK"); class names ignore case, as the platform's do.
struct WindowQuery {
    std::optional<std::string> class_name{};
    std::optional<std::string> text{};
    std::optional<int> id{};
    std::optional<DWORD> thread{};
    // Search below this window; by default every window on the screen.
    Window under{};
    // Whether to look below the first level (the top-level windows, or the children of `under`).
    bool descend = true;
    bool visible_only = false;
};

} // namespace platform::testing
