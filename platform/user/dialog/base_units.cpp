/*
 * Derives dialog base units from a font's metrics and scales dialog units to pixels, with mul_div
 * doing the rounding for both axes.
 */
#include "user/dialog/base_units.h"

#include <cstdint>

#include <platform/win32/gdi.h>
#include <platform/win32/text.h>

namespace platform::user::dialog {

BaseUnits measure_base_units(HFONT font) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    TEXTMETRICA metrics{};
    GetTextExtentPoint32A(dc, alphabet, 52, &extent);
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    // Dividing by 26 gives twice the average width, so adding 1 and halving rounds it: an extent
    // of 338 gives 13, then 7.
    return BaseUnits{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

int mul_div(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    if (product < 0) product = -product;
    // Adding half the divisor to magnitudes rounds halves outward: -7 * 6 / 4 becomes (42 + 2) / 4
    // = 11, then -11.
    const std::int64_t quotient = (product + divisor / 2) / divisor;
    const std::int64_t result = negative ? -quotient : quotient;
    if (result > INT32_MAX || result < INT32_MIN) return -1;
    return static_cast<int>(result);
}

// Edges round separately, so a width can vary with position: with base.x 6, units 0 to 1 span two
// pixels, but 1 to 2 span only one.
RECT to_pixels(const RECT& units, BaseUnits base) {
    return RECT{horizontal_pixels(units.left, base), vertical_pixels(units.top, base),
                horizontal_pixels(units.right, base), vertical_pixels(units.bottom, base)};
}

} // namespace platform::user::dialog
