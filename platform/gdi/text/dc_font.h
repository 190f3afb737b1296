// The sized face behind the font selected into a DC.
#pragma once

#include "gdi/dc.h"
#include "gdi/text/font.h"

namespace platform::gdi::text {

// Resolved once per font object and remembered in it. Null when no face is installed.
// Called under the drawing lock.
const Font* font_of(const DeviceContext& dc);

} // namespace platform::gdi::text
