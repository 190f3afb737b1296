#include "user/window/window_events.h"

#include "user/input/focus.h"
#include "user/window/windows.h"

namespace platform::user {

void window_placed(Window& window, const WindowPlacementChange& change) {
    bool top_level;
    {
        WindowLock lock(window_mutex());
        top_level = !window.is_child();
    }
    if ((change.flags & SWP_HIDEWINDOW) && change.was_visible) input_leaves(window, false, false);
    // A top-level window shown without SWP_NOACTIVATE becomes the active window.
    if ((change.flags & SWP_SHOWWINDOW) && top_level && !(change.flags & SWP_NOACTIVATE))
        activate(&window, WA_ACTIVE);
}

void window_destroying(Window& window, bool silent) { input_leaves(window, true, silent); }

} // namespace platform::user
