// The rectangle helpers. NULL arguments fail with FALSE and change nothing.
#include <algorithm>

#include <platform/win32/window.h>

#include "user/geometry/rects.h"

namespace user = platform::user;

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT destination, const RECT* source) {
    if (!destination || !source) return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    *rect = RECT{user::wrap_add(rect->left, dx), user::wrap_add(rect->top, dy),
                 user::wrap_add(rect->right, dx), user::wrap_add(rect->bottom, dy)};
    return TRUE;
}

// Negative amounts shrink the rectangle and may turn it inside out, as nothing is clamped: a span
// of 0 to 10 inflated by -6 becomes 6 to 4, which is_empty counts as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    *rect = RECT{user::wrap_sub(rect->left, dx), user::wrap_sub(rect->top, dy),
                 user::wrap_add(rect->right, dx), user::wrap_add(rect->bottom, dy)};
    return TRUE;
}

// A null rectangle counts as empty and gives TRUE.
BOOL IsRectEmpty(const RECT* rect) { return !rect || user::is_empty(*rect); }

// Rectangles that only touch do not intersect, since right and bottom are exclusive: 0 to 10 and
// 10 to 20 share nothing. The destination is then all zeros and the result FALSE.
BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b) {
    if (!destination || !a || !b) return FALSE;
    *destination = user::intersection(*a, *b);
    return !user::is_empty(*destination);
}

BOOL UnionRect(LPRECT destination, const RECT* a, const RECT* b) {
    if (!destination || !a || !b) return FALSE;
    // An empty rectangle adds nothing.
    if (user::is_empty(*a)) *destination = *b;
    else if (user::is_empty(*b)) *destination = *a;
    else *destination = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                             std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    // Only two empty inputs get here with an empty result; the copied one may hold odd
    // coordinates, so it is reset to zeros.
    if (user::is_empty(*destination)) *destination = RECT{};
    return !user::is_empty(*destination);
}

// a minus b, when b takes off a whole side of a; otherwise a unchanged.
BOOL SubtractRect(LPRECT destination, const RECT* a, const RECT* b) {
    if (!destination || !a || !b) return FALSE;
    // The result is built in a local copy and stored at the end, so the destination may be the
    // same rectangle as a or b.
    RECT result = *a;
    const RECT cut = user::intersection(*a, *b);
    if (!user::is_empty(cut)) {
        const bool full_width = cut.left == a->left && cut.right == a->right;
        const bool full_height = cut.top == a->top && cut.bottom == a->bottom;
        // Taking 0,0,10,4 from 0,0,10,10 cuts the full width at the top, so the top becomes 4. A
        // strip through the middle touches neither end and changes nothing. If b covers a, this
        // branch moves the top down to the bottom, and the empty result is stored as zeros.
        if (full_width && cut.top == a->top) result.top = cut.bottom;
        else if (full_width && cut.bottom == a->bottom) result.bottom = cut.top;
        else if (full_height && cut.left == a->left) result.left = cut.right;
        else if (full_height && cut.right == a->right) result.right = cut.left;
    }
    *destination = user::is_empty(result) ? RECT{} : result;
    return !user::is_empty(*destination);
}

// Compares coordinates, not areas, so two empty rectangles with different numbers are unequal; two
// null pointers are unequal as well.
BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && user::operator==(*a, *b); }

BOOL PtInRect(const RECT* rect, POINT point) { return rect && user::contains(*rect, point); }
