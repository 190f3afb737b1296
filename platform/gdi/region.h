// A region: a set of pixels stored as disjoint rectangles in y-x bands (rectangles of one band
// share top and bottom, are sorted by x and never touch; vertically touching bands with the same
// spans are merged). Two regions with the same pixels therefore compare equal. Windows use
// regions for update areas and clipping; HRGN objects wrap one.
#pragma once

#include <span>
#include <vector>

#include <platform/win32/types.h>

namespace platform::gdi {

class Region {
public:
    Region() = default;
    // An empty or inverted rectangle gives the empty region.
    explicit Region(const RECT& rect);

    bool empty() const { return rects_.empty(); }
    // The smallest rectangle holding the region; all zero when empty.
    RECT bounds() const;
    bool contains(int x, int y) const;
    bool intersects(const RECT& rect) const;
    std::span<const RECT> rects() const { return rects_; }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;

    void offset(int dx, int dy);

    Region& operator|=(const Region& other);
    Region& operator&=(const Region& other);
    Region& operator-=(const Region& other);
    Region& operator^=(const Region& other);

    friend bool operator==(const Region&, const Region&);

private:
    std::vector<RECT> rects_;
};

// The smallest rectangle holding all of them; all zero for none.
RECT bounds_of(std::span<const RECT> rects);

Region operator|(Region a, const Region& b);
Region operator&(Region a, const Region& b);
Region operator-(Region a, const Region& b);
Region operator^(Region a, const Region& b);

} // namespace platform::gdi
