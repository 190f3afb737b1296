// Small value operations on RECT and POINT (right and bottom exclusive).
#pragma once

#include <algorithm>
#include <cstdint>

#include <platform/win32/types.h>

namespace platform::user {

inline LONG width(const RECT& r) { return r.right - r.left; }
inline LONG height(const RECT& r) { return r.bottom - r.top; }
inline bool is_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
inline RECT offset(RECT r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
inline RECT intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return is_empty(r) ? RECT{} : r;
}
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// The platform's rectangle arithmetic is plain 32-bit: a sum past the range wraps.
inline LONG wrap_add(LONG a, LONG b) {
    return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline LONG wrap_sub(LONG a, LONG b) {
    return static_cast<LONG>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline RECT at_origin(const RECT& r) { return RECT{0, 0, width(r), height(r)}; }

// Window positions and sizes travel in the signed 16-bit halves of WM_MOVE and WM_SIZE, so
// windows are kept in that range: beyond it they could not be reported, and the sums made of
// them (frames, parents' offsets, right = left + width) could overflow.
inline LONG window_position(LONG v) { return std::clamp<LONG>(v, -32768, 32767); }
inline LONG window_extent(LONG v) { return std::clamp<LONG>(v, 0, 32767); }
inline RECT window_rect(const RECT& r) {
    const LONG left = window_position(r.left), top = window_position(r.top);
    const auto extent = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, 0, 32767)); };
    return RECT{left, top, left + extent(1LL * r.right - r.left), top + extent(1LL * r.bottom - r.top)};
}

} // namespace platform::user
