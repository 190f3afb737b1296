// Dialog base units, and dialog units to pixels with them.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::dialog {

struct BaseUnits {
    int x = 0;
    int y = 0;

    bool operator==(const BaseUnits&) const = default;
};

// The platform's rule: x = the width of "A..Za..z" / 52 rounded to nearest, y = tmHeight.
BaseUnits measure_base_units(HFONT font);

// a * b / c rounded to nearest, halves away from zero, as MulDiv does; -1 when c is 0.
int mul_div(int a, int b, int c);

inline int horizontal_pixels(int units, BaseUnits base) { return mul_div(units, base.x, 4); }
inline int vertical_pixels(int units, BaseUnits base) { return mul_div(units, base.y, 8); }
RECT to_pixels(const RECT& units, BaseUnits base);

} // namespace platform::user::dialog
