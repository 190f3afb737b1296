// DCs of windows: they draw into the top-level window's surface, at the window's place,
// clipped to what of it is visible. Releasing one hands the drawn pixels to the backend.
#pragma once

#include <optional>

#include "gdi/region.h"
#include "user/paint/visible_region.h"
#include "user/window/window.h"

namespace platform::user {

// `limit` (client coordinates, for DcArea::client) narrows the visible part further: the
// update region of BeginPaint.
HDC make_window_dc(Window& window, DcArea area, const std::optional<gdi::Region>& limit = {});
// Deletes a DC made by make_window_dc and presents what it could reach. False if `dc` is not
// a DC of that window.
bool release_window_dc(HWND window, HDC dc);

// Presents a rectangle (window coordinates of the top-level window) to the backend.
void present(Window& top_level, const RECT& area);

// Installs GetDC / ReleaseDC of windows in the GDI layer; done before the first window.
void install_window_dc_hooks();

} // namespace platform::user
