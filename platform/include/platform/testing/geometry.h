// Points and rectangles as a test speaks of them: "the centre of the button", "20 pixels
// past its bottom-right corner".
#pragma once

#include <ostream>

#include <platform/win32/types.h>

namespace platform::testing {

struct Offset {
    LONG dx = 0;
    LONG dy = 0;
};

constexpr POINT operator+(POINT p, Offset o) { return POINT{p.x + o.dx, p.y + o.dy}; }
constexpr POINT operator-(POINT p, Offset o) { return POINT{p.x - o.dx, p.y - o.dy}; }

// A RECT with the questions tests ask of it; right and bottom are exclusive, as in RECT.
struct Rect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    constexpr Rect() = default;
    constexpr Rect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    constexpr Rect(const RECT& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    constexpr operator RECT() const { return RECT{left, top, right, bottom}; }

    constexpr LONG width() const { return right - left; }
    constexpr LONG height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr POINT top_left() const { return POINT{left, top}; }
    // The last pixel inside, where a person would point at that corner.
    constexpr POINT bottom_right() const { return POINT{right - 1, bottom - 1}; }
    constexpr POINT centre() const { return POINT{left + width() / 2, top + height() / 2}; }
    constexpr bool contains(POINT p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rect& r) {
        return out << '(' << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom
                   << ')';
    }
};

} // namespace platform::testing
