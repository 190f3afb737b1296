// Coordinates the drawing calls accept. The platform keeps coordinates within 27 bits; holding
// every incoming coordinate and offset to that range means no sum of two of them can
// overflow, whatever a caller passes.
#pragma once

#include <algorithm>

#include <platform/win32/types.h>

namespace platform::gdi {

constexpr long long coordinate_limit = 1 << 27;

constexpr int limited(long long v) {
    return static_cast<int>(std::clamp(v, -coordinate_limit, coordinate_limit));
}

constexpr RECT limited(long long left, long long top, long long right, long long bottom) {
    return RECT{limited(left), limited(top), limited(right), limited(bottom)};
}

constexpr RECT limited(const RECT& r) {
    return RECT{limited(r.left), limited(r.top), limited(r.right), limited(r.bottom)};
}

constexpr POINT limited(POINT p) { return POINT{limited(p.x), limited(p.y)}; }

} // namespace platform::gdi
