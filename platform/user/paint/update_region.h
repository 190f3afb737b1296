// Update regions: what needs painting. Invalidation accumulates a window's update region (in
// client coordinates); WM_PAINT is generated while it is not empty or the frame needs drawing.
// All of these run with the window lock held.
#pragma once

#include "gdi/region.h"
#include "user/window/window.h"

namespace platform::user {

enum class Children { with_parent, all, none };

// Adds `area` (client coordinates) to the update region of a shown window. A parent without
// WS_CLIPCHILDREN draws over its children, so with Children::with_parent they are invalidated
// too; Children::all always includes them, Children::none never.
void invalidate_locked(Window& window, gdi::Region area, bool erase, Children children);
// The whole client area and the frame of the window and all its shown descendants.
void invalidate_all_locked(Window& window);
void validate_locked(Window& window, const gdi::Region& area, Children children);
// Whether WM_PAINT is due, told to the window's queue.
void sync_paint_locked(Window& window);

// After a WM_PAINT was dispatched: a frame still waiting (the procedure validated without
// BeginPaint) is drawn now, so WM_PAINT does not come back for it. Window lock not held.
void finish_paint(Window& window);

// The client area as a region in client coordinates.
gdi::Region client_area_locked(const Window& window);

} // namespace platform::user
