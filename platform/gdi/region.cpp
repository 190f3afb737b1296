/*
 * Does set arithmetic on pixel regions kept as banded rectangle lists. Each of the four assignment
 * operators hands its boolean rule to combine, which cuts the plane into horizontal strips at the
 * top and bottom edges of both operands, has combine_spans work out the x ranges of each strip,
 * and joins equal neighbours. The result is a fresh list in the same banded order, which the next
 * operation relies on. The queries only read rects_, while offset changes it in place.
 */
#include "gdi/region.h"

#include "gdi/coordinates.h"

#include <algorithm>

namespace platform::gdi {

namespace {

struct Span {
    LONG left;
    LONG right;
    bool operator==(const Span&) const = default;
};

// The spans of the band of `rects` that covers row y (rects are banded, so one band at most).
std::vector<Span> spans_at(std::span<const RECT> rects, LONG y) {
    std::vector<Span> spans;
    for (const RECT& r : rects) {
        // Tops never decrease along the list, so the first rectangle starting below y ends the
        // search; an unsorted list would lose spans here.
        if (r.top > y) break;
        if (y < r.bottom) spans.push_back({r.left, r.right});
    }
    return spans;
}

// Combines two sorted span lists by a boolean rule on (in a, in b).
template <class Rule>
std::vector<Span> combine_spans(const std::vector<Span>& a, const std::vector<Span>& b, Rule rule) {
    std::vector<LONG> xs;
    for (const Span& s : a) xs.insert(xs.end(), {s.left, s.right});
    for (const Span& s : b) xs.insert(xs.end(), {s.left, s.right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    const auto inside = [](const std::vector<Span>& spans, LONG x) {
        return std::any_of(spans.begin(), spans.end(),
                           [x](const Span& s) { return s.left <= x && x < s.right; });
    };
    std::vector<Span> out;
    // Between two neighbouring edges membership cannot change, so testing the left edge decides
    // the whole piece. With a = [0,10) and b = [5,15) the edges are 0, 5, 10, 15: "and" keeps
    // [5,10), "a and not b" keeps [0,5).
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!rule(inside(a, xs[i]), inside(b, xs[i]))) continue;
        // Joining a piece to the one it touches keeps spans maximal: "or" on the example above
        // gives one span [0,15), not three. The span comparison in combine needs this.
        if (!out.empty() && out.back().right == xs[i])
            out.back().right = xs[i + 1];
        else
            out.push_back({xs[i], xs[i + 1]});
    }
    return out;
}

template <class Rule>
std::vector<RECT> combine(std::span<const RECT> a, std::span<const RECT> b, Rule rule) {
    std::vector<LONG> ys;
    for (const RECT& r : a) ys.insert(ys.end(), {r.top, r.bottom});
    for (const RECT& r : b) ys.insert(ys.end(), {r.top, r.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<RECT> out;
    std::vector<Span> previous;
    std::size_t previous_start = 0;
    // The union of {0,0,10,10} and {5,5,15,15} has the y edges 0, 5, 10, 15 and gives three bands
    // with the spans [0,10), [0,15) and [5,15).
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const LONG top = ys[i];
        const LONG bottom = ys[i + 1];
        std::vector<Span> spans = combine_spans(spans_at(a, top), spans_at(b, top), rule);
        // Equal spans alone are not enough to merge: a strip that came out empty in between leaves
        // a gap, and stretching across it would add pixels.
        const bool touches = !out.empty() && out.back().bottom == top;
        if (touches && !spans.empty() && spans == previous) {
            // The whole last band grows, from previous_start to the end, so its rectangles keep a
            // common bottom.
            for (std::size_t k = previous_start; k < out.size(); ++k) out[k].bottom = bottom;
            continue;
        }
        previous_start = out.size();
        for (const Span& s : spans) out.push_back({s.left, top, s.right, bottom});
        previous = std::move(spans);
    }
    return out;
}

} // namespace

Region::Region(const RECT& rect) {
    if (rect.left < rect.right && rect.top < rect.bottom) rects_.push_back(rect);
}

RECT bounds_of(std::span<const RECT> rects) {
    // front() needs at least one element, so the empty list is answered first.
    if (rects.empty()) return RECT{0, 0, 0, 0};
    RECT box = rects.front();
    for (const RECT& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

RECT Region::bounds() const { return bounds_of(rects_); }

bool Region::contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(), [x, y](const RECT& r) {
        // Right and bottom edges are exclusive: {0,0,10,10} holds (9,9) but not (10,10).
        return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
    });
}

bool Region::intersects(const RECT& rect) const {
    return std::any_of(rects_.begin(), rects_.end(), [&rect](const RECT& r) {
        // The overlap must have positive width and height, so rectangles that merely share an edge
        // do not intersect, nor does an empty or inverted argument.
        return std::max(r.left, rect.left) < std::min(r.right, rect.right) &&
               std::max(r.top, rect.top) < std::min(r.bottom, rect.bottom);
    });
}

int Region::complexity() const {
    constexpr int null_region = 1, simple_region = 2, complex_region = 3;
    return rects_.empty() ? null_region : rects_.size() == 1 ? simple_region : complex_region;
}

void Region::offset(int dx, int dy) {
    // The sums are formed in 64 bits, so a large shift cannot overflow before limited brings the
    // edges back into range.
    const long long x = dx, y = dy;
    for (RECT& r : rects_) r = limited(r.left + x, r.top + y, r.right + x, r.bottom + y);
    // Pushed against the limit, a rectangle may have lost its width or height.
    std::erase_if(rects_, [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; });
}

Region& Region::operator|=(const Region& other) {
    // combine finishes its new list before the assignment, so other may be this same region.
    rects_ = combine(rects_, other.rects_, [](bool a, bool b) { return a || b; });
    return *this;
}

Region& Region::operator&=(const Region& other) {
    rects_ = combine(rects_, other.rects_, [](bool a, bool b) { return a && b; });
    return *this;
}

Region& Region::operator-=(const Region& other) {
    rects_ = combine(rects_, other.rects_, [](bool a, bool b) { return a && !b; });
    return *this;
}

Region& Region::operator^=(const Region& other) {
    rects_ = combine(rects_, other.rects_, [](bool a, bool b) { return a != b; });
    return *this;
}

bool operator==(const Region& a, const Region& b) {
    return std::equal(a.rects_.begin(), a.rects_.end(), b.rects_.begin(), b.rects_.end(),
                      [](const RECT& x, const RECT& y) {
                          return x.left == y.left && x.top == y.top && x.right == y.right &&
                                 x.bottom == y.bottom;
                      });
}

Region operator|(Region a, const Region& b) { return a |= b; }
Region operator&(Region a, const Region& b) { return a &= b; }
Region operator-(Region a, const Region& b) { return a -= b; }
Region operator^(Region a, const Region& b) { return a ^= b; }

} // namespace platform::gdi
