// A pen: style (solid, the dash and dot patterns, alternate pixels, null), width, colour.
// Lines wider than one pixel are drawn with a square nib of that width (at most 4096).
#pragma once

#include <platform/win32/gdi.h>

#include "gdi/object.h"

namespace platform::gdi {

class Pen final : public GdiObject {
public:
    Pen(int style, int width, COLORREF colour)
        : style_(style), width_(width < 1      ? 1
                                : width > 4096 ? 4096
                                               : width),
          colour_(colour) {}

    DWORD type() const override { return OBJ_PEN; }
    int style() const { return style_; }
    int width() const { return width_; }
    COLORREF colour() const { return colour_; }
    bool is_null() const { return style_ == PS_NULL; }

private:
    int style_;
    int width_;
    COLORREF colour_;
};

} // namespace platform::gdi
