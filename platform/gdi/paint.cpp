/*
 * Draws pixels, polylines and solid rectangles given in logical coordinates, combining the colour
 * with what the surface holds through a ROP index. A stroke first narrows its work to the visible
 * area; a one-pixel pen then goes pixel by pixel through the clip test, while a wider one is
 * gathered into rows and filled as rectangles. Nothing here takes the drawing lock, so callers
 * must hold it.
 */
#include "gdi/paint.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "gdi/blit.h"
#include "gdi/coordinates.h"
#include "gdi/rop3.h"
#include "gdi/sys_colours.h"

namespace platform::gdi {

namespace {

// On and off run lengths, in pixels, of the styled cosmetic pens.
std::vector<int> dashes_of(int style) {
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
    }
}

// Which pixels of a styled line are on, counted from the start of the polyline.
class Dashes {
public:
    explicit Dashes(int style) : runs_(dashes_of(style)) {
        for (int r : runs_) period_ += r;
    }
    bool on_at(long long step) const {
        if (runs_.empty()) return true;
        // Even runs are on and odd ones are gaps. PS_DASH has a period of 24, so step 44 becomes
        // 20, passes the 18 pixels of the first run and lands 2 into the gap. The remainder is
        // below the sum of the runs, which is what ends the loop.
        long long at = step % period_;
        for (std::size_t i = 0;; ++i) {
            if (at < runs_[i]) return i % 2 == 0;
            at -= runs_[i];
        }
    }

private:
    std::vector<int> runs_;
    long long period_ = 0;
};

} // namespace

void combine_pixel(DeviceContext& dc, int x, int y, COLORREF colour, std::uint8_t rop_index) {
    Surface* s = dc.surface();
    if (!s) return;
    const POINT p = dc.to_surface(limited(x), limited(y));
    if (!dc.visible(p.x, p.y)) return;
    // The colour is first turned into the surface's own kind of value, because the ROP works on
    // stored values. No source bitmap takes part, hence the 0.
    s->set_value(p.x, p.y,
                 rop3::apply(rop_index, s->value_of(rgb_of(colour)), 0, s->value(p.x, p.y)));
}

void fill_rect(DeviceContext& dc, const RECT& rect, COLORREF colour) {
    fill_with_colour(dc, rect, colour, rop3::index_of(PATCOPY));
}

std::shared_ptr<Brush> brush_from(HBRUSH handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    // Values from 1 up are colour numbers plus one, so 6 means colour 5. Zero and real handles go
    // to the table.
    if (value >= 1 && value <= static_cast<std::uintptr_t>(sys_colour_count))
        return lookup<Brush>(sys_colour_brush(static_cast<int>(value - 1)));
    return lookup<Brush>(handle);
}

void stroke(DeviceContext& dc, std::span<const POINT> points) {
    const Pen& pen = dc.pen();
    if (pen.is_null() || points.size() < 2) return;
    const std::uint8_t index = rop3::from_rop2(dc.attributes.rop2);
    // Only steps that can reach a drawable pixel are walked.
    const RECT visible = dc.visible_bounds();
    if (visible.left >= visible.right) return;
    // Widened by the pen width, because a nib centred just outside the visible area can still
    // reach into it.
    const RECT window{visible.left - pen.width(), visible.top - pen.width(),
                      visible.right + pen.width(), visible.bottom + pen.width()};
    const auto segments = [&](auto&& fn) {
        long long walked = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const POINT a = limited(points[i - 1]), b = limited(points[i]);
            for_each_line_pixel(a, b, window,
                                [&](long long step, int x, int y) { fn(walked + step, x, y); });
            // Adds the full length of the segment, including steps the window skipped, so the dash
            // phase stays right: (0,0) to (10,4) adds 10.
            walked += std::max(std::abs(static_cast<long long>(b.x) - a.x),
                               std::abs(static_cast<long long>(b.y) - a.y));
        }
    };
    if (pen.width() == 1) {
        const Dashes dashes(pen.style());
        const bool opaque_gaps = dc.attributes.bk_mode == OPAQUE;
        segments([&](long long step, int x, int y) {
            if (dashes.on_at(step))
                combine_pixel(dc, x, y, pen.colour(), index);
            else if (opaque_gaps)
                combine_pixel(dc, x, y, dc.attributes.bk_colour, index);
        });
        return;
    }
    // A wide pen is a square nib; its footprint is gathered into one span per row first so
    // that an XOR pen touches each pixel once.
    const int before = (pen.width() - 1) / 2;
    std::map<int, std::pair<int, int>> rows;
    segments([&](long long, int x, int y) {
        // A 4-pixel pen has before = 1, so at y 10 it covers rows 9 to 12. Rows outside the
        // visible area are dropped.
        const int top = std::max(y - before, static_cast<int>(visible.top));
        const int bottom = std::min(y - before + pen.width(), static_cast<int>(visible.bottom));
        for (int r = top; r < bottom; ++r) {
            auto [it, added] = rows.try_emplace(r, x - before, x - before + pen.width());
            if (!added) {
                it->second.first = std::min(it->second.first, x - before);
                it->second.second = std::max(it->second.second, x - before + pen.width());
            }
        }
    });
    for (const auto& [y, span] : rows)
        fill_with_colour(dc, RECT{span.first, y, span.second, y + 1}, pen.colour(), index);
}

} // namespace platform::gdi
