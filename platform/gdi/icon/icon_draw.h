// Drawing an icon into a DC: the AND mask, then the XOR image (or an alpha blend).
#pragma once

#include "gdi/dc.h"
#include "gdi/icon/icon_object.h"

#include <platform/win32/types.h>

namespace platform::gdi {

// Draws `icon` stretched to width x height at logical (x, y), limited to `bound` (logical)
// when given. flags: DI_MASK, DI_IMAGE or both. Call with the drawing lock held.
void draw_icon(DeviceContext& dc, const Icon& icon, int x, int y, int width, int height,
               unsigned flags, const RECT* bound = nullptr);

} // namespace platform::gdi
