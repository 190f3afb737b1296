// Creating windows, and the WM_PARENTNOTIFY that creation and destruction send up the tree.
#pragma once

#include <memory>

#include <platform/win32/window.h>

#include "user/window/window.h"

namespace platform::user {

// Creates a window of the calling thread. `parent` is null for a top-level window and the
// message root for a message-only one; `owner`
// is a top-level window or null. Sends the creation messages; null if the window refused.
HWND create_window(const CREATESTRUCTA& requested, const std::shared_ptr<WindowClass>& cls,
                   Window* parent, Window* owner);

// WM_PARENTNOTIFY(event) to the parents of a child window, up to the first that does not
// pass it on, unless the child has WS_EX_NOPARENTNOTIFY.
void notify_parents_of(const Window& window, UINT event);

} // namespace platform::user
