#include <platform/testing/window.h>

#include <platform/win32/window.h>

#include "backend/testing/headless_pictures.h"

namespace platform::testing {

// A child draws into its top-level window's frame, so its pixels are its part of that frame.
Picture Window::picture() const {
    const HWND root = handle_ ? GetAncestor(handle_, GA_ROOT) : nullptr;
    if (!root) return {};
    const Rect own = rect(), frame = Window(root).rect();
    return detail::presented_frame(root).crop(Rect{own.left - frame.left, own.top - frame.top,
                                                   own.right - frame.left, own.bottom - frame.top});
}

COLORREF Window::pixel(int x, int y) const { return picture().at(x, y); }

bool Window::screenshot(const std::string& path) const { return picture().save_png(path); }

} // namespace platform::testing
