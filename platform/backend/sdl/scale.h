// The desktop's pixels and the layer's: with a scale factor k, each layer pixel is a k x k
// block of desktop pixels, and desktop positions map back to the layer pixel they fall in.
#pragma once

#include <cstdint>
#include <optional>

#include "backend/image.h"

namespace platform::backend {

struct Scale {
    int factor = 1;

    // Rounds towards minus infinity, so that positions left of or above a window (while
    // the mouse is captured) land in the right layer pixel.
    LONG to_layer(LONG desktop) const {
        return desktop >= 0 ? desktop / factor : -((-desktop + factor - 1) / factor);
    }
    POINT to_layer(POINT desktop) const { return POINT{to_layer(desktop.x), to_layer(desktop.y)}; }
    LONG to_desktop(LONG layer) const { return layer * factor; }
    RECT to_desktop(const RECT& layer) const {
        return RECT{to_desktop(layer.left), to_desktop(layer.top), to_desktop(layer.right),
                    to_desktop(layer.bottom)};
    }
};

// The scale a display suggests: its DPI over 96, rounded, but never so large that the screen
// would be smaller than 800 x 600 layer pixels; 1 when the DPI is unknown.
int scale_for_display(std::optional<float> dpi, SIZE display);

// Writes `area` of `from` (its coordinates) into `to` with each pixel a factor x factor
// block, clipped to `to`, OR-ing `set_bits` into every pixel written (an opaque alpha).
void magnify(const PixelView& from, RECT area, int factor, const MutablePixelView& to,
             std::uint32_t set_bits);

} // namespace platform::backend
