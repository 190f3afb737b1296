// The screen: the surface GetDC(NULL) draws into (1024x768 in the screen format until the
// window layer or backend installs the real one), and the hooks through which GetDC and
// ReleaseDC of a window reach the window layer.
#pragma once

#include <memory>

#include <platform/win32/types.h>

#include "gdi/surface.h"

namespace platform::gdi {

// Both under the drawing lock.
std::shared_ptr<Surface> screen_surface();
void set_screen_surface(std::shared_ptr<Surface> surface);

// GetDC(window) and ReleaseDC(window, dc) for a non-null window call these, outside the
// drawing lock. Without hooks they fail as for an invalid window.
struct WindowDcHooks {
    HDC (*get)(HWND window) = nullptr;
    int (*release)(HWND window, HDC dc) = nullptr;
};
void set_window_dc_hooks(WindowDcHooks hooks);

} // namespace platform::gdi
