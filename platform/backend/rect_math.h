// RECT arithmetic the backends need (right and bottom exclusive).
#pragma once

#include <algorithm>

#include <platform/win32/types.h>

namespace platform::backend {

inline LONG width_of(const RECT& r) { return r.right - r.left; }
inline LONG height_of(const RECT& r) { return r.bottom - r.top; }
// Also true for inverted rectangles, which is what intersect relies on.
inline bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline bool same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline RECT moved_by(const RECT& r, LONG dx, LONG dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
// Empty results are {0,0,0,0}, so they unite with anything as nothing.
inline RECT intersect(const RECT& a, const RECT& b) {
    // For rectangles that lie apart this comes out inverted: 0 to 10 and 20 to 30 give left 20 and
    // right 10.
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return empty(r) ? RECT{} : r;
}
// The smallest rectangle that covers both, with any gap between them. Empty ones are sorted out
// first, since the corners of {50,50,50,50} would otherwise stretch the result to that point.
inline RECT unite(const RECT& a, const RECT& b) {
    if (empty(a)) return empty(b) ? RECT{} : b;
    if (empty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}
inline RECT bounds_of(int width, int height) { return RECT{0, 0, width, height}; }

} // namespace platform::backend
