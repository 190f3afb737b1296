// Relations in the window tree. All of these run with the window lock held.
#pragma once

#include <memory>
#include <vector>

#include "user/window/window.h"

namespace platform::user {

// Whether `window` lies below `ancestor` (not counting `window` itself).
bool is_descendant_locked(const Window& window, const Window& ancestor);
// The window and all its descendants, parents before children.
void collect_family_locked(const Window& window, std::vector<HWND>& out);
// The top-level window above `window` (itself when it is top-level).
Window& top_level_locked(Window& window);
// Links a window into its parent's z-order: children at the bottom (creation order is tab
// order), top-level windows at the top.
void link_locked(const std::shared_ptr<Window>& window, Window& parent);
// Removes a window from its parent's list and returns the list's share of it.
std::shared_ptr<Window> unlink_locked(Window& window);

} // namespace platform::user
