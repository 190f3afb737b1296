/*
 * Fills, copies and stretches pixels between device contexts under a ternary raster operation.
 * SourceRows turns source pixels into destination values, PatternRows does the same for the brush,
 * and combine_row merges both with the destination through rop3. Areas go to for_each_visible in
 * logical coordinates and come back as visible pieces in surface coordinates, which is what the
 * row code works in. Shortcuts treat pieces made of whole rows as one long row. When source and
 * destination share a surface, the source is copied first.
 */
#include "gdi/blit.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "gdi/rop3.h"

namespace platform::gdi {

namespace {

// Rectangles that do not meet give one with its edges crossed, so ask is_empty before using the
// result.
RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool is_empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The remainder of a negative number is negative in C++; the second step brings it into 0..m-1.
// wrap(-3, 8) is (-3 + 8) % 8 = 5.
int wrap(int a, int m) { return ((a % m) + m) % m; }

// Source pixels as values of the destination.
class SourceRows {
public:
    // Chooses the conversion once, so that fetch need not look at the formats again. The order of
    // the tests matters: equal formats need no conversion, and a monochrome source is expanded
    // with the destination's colours before the test for a monochrome destination is reached. Both
    // surfaces are kept by reference and must outlive this object.
    SourceRows(const Surface& src, COLORREF src_bk, const Surface& dst, COLORREF dst_text,
               COLORREF dst_bk)
        : src_(src), dst_(dst) {
        if (src.same_format(dst)) {
            mode_ = Mode::raw;
        } else if (src.is_monochrome()) {
            mode_ = Mode::mono;
            // A 0 bit takes the destination's text colour and a 1 bit its background colour.
            mono_ = {dst.value_of(rgb_of(dst_text)), dst.value_of(rgb_of(dst_bk))};
        } else if (dst.is_monochrome()) {
            // The background colour as the source can hold it is what "equal" compares with.
            bk_ = src.colour_of(src.value_of(rgb_of(src_bk)));
            // Going to monochrome, pixels of the source's background colour become 1 and others 0.
            // An indexed source gets that answer per palette entry, other sources per pixel.
            mode_ = src.is_indexed() ? Mode::table : Mode::to_mono;
            for (Rgb c : src.palette()) table_.push_back(c == bk_ ? 1u : 0u);
        } else if (src.is_indexed()) {
            mode_ = Mode::table;
            // The palette is converted once here; after that each pixel costs one lookup.
            for (Rgb c : src.palette()) table_.push_back(dst.value_of(c));
        } else {
            // Only an indexed destination has to be asked for a value colour by colour; otherwise
            // the colour itself is the value.
            mode_ = dst.is_indexed() ? Mode::nearest : Mode::direct;
        }
    }

    // The two values and this test let bit_blt expand bits straight into the destination without
    // calling fetch.
    bool expands_mono() const { return mode_ == Mode::mono; }
    bool is_raw() const { return mode_ == Mode::raw; }
    std::uint32_t zero() const { return mono_[0]; }
    std::uint32_t one() const { return mono_[1]; }

    // n values from (x, y) of the source: a pointer into the source when it already holds
    // destination values in 32 bits, else into buf.
    const std::uint32_t* fetch(int x, int y, int n, std::uint32_t* buf) const {
        switch (mode_) {
        case Mode::raw:
            // Nothing is copied here, so callers must use the returned pointer and not assume buf
            // was filled.
            if (src_.bits() == 32) return src_.row32(y) + x;
            src_.read_values(x, y, n, buf);
            return buf;
        case Mode::mono:
            // 0xCC is the index of SRCCOPY: the expanded values replace whatever buf held.
            rop3::expand_mono_row(0xCC, src_.row(y), x, mono_[0], mono_[1], buf, n);
            return buf;
        default: break;
        }
        src_.read_values(x, y, n, buf);
        // Converted in place, over the raw source values just read.
        for (int i = 0; i < n; ++i) buf[i] = convert(buf[i]);
        return buf;
    }

private:
    enum class Mode { raw, mono, table, to_mono, direct, nearest };

    std::uint32_t convert(std::uint32_t v) const {
        switch (mode_) {
        case Mode::table: return table_[v];
        // The mask drops the top byte of a 32-bit pixel, which is not part of its colour and would
        // spoil the comparison.
        case Mode::to_mono: return (v & 0xFFFFFFu) == bk_ ? 1u : 0u;
        case Mode::direct: return v & 0xFFFFFFu;
        default: break;
        }
        const Rgb colour = v & 0xFFFFFFu;
        // Neighbouring pixels often share a colour, so the last answer is kept. The initial ~0u
        // cannot equal a 24-bit colour, so the first pixel is looked up. This changes state inside
        // a const method: one object must not serve two threads at once.
        if (colour != last_colour_) {
            last_colour_ = colour;
            last_value_ = dst_.value_of(colour);
        }
        return last_value_;
    }

    const Surface& src_;
    const Surface& dst_;
    Mode mode_;
    std::array<std::uint32_t, 2> mono_{};
    std::vector<std::uint32_t> table_;
    Rgb bk_ = 0;
    mutable Rgb last_colour_ = ~0u;
    mutable std::uint32_t last_value_ = 0;
};

// A brush as destination values: one value, or a tile repeated from the brush origin.
class PatternRows {
public:
    // A tile is converted completely in advance, since its rows are repeated down the area; a
    // plain colour becomes a single value.
    PatternRows(const DeviceContext& dc, const Surface& dst, const Brush& brush) {
        if (const Surface* tile = brush.tile()) {
            width_ = tile->width();
            height_ = tile->height();
            const POINT o = dc.origin();
            // The sum of both origins places the tile in surface coordinates, the ones row expects
            // for x and y.
            origin_ = {o.x + dc.attributes.brush_origin.x, o.y + dc.attributes.brush_origin.y};
            const SourceRows convert(*tile, dc.attributes.bk_colour, dst, dc.attributes.text_colour,
                                     dc.attributes.bk_colour);
            tile_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
            for (int y = 0; y < height_; ++y) {
                std::uint32_t* out = tile_.data() + static_cast<std::ptrdiff_t>(y) * width_;
                // fetch may return a pointer into the tile and leave out untouched; the copy
                // brings the values into tile_ in that case.
                const std::uint32_t* in = convert.fetch(0, y, width_, out);
                std::copy_n(in, width_, out);
            }
        } else {
            value_ = dst.value_of(rgb_of(brush.colour()));
        }
    }
    // For a colour already turned into a destination value.
    explicit PatternRows(std::uint32_t value) : value_(value) {}

    // An empty tile marks a plain value. Callers ask this first, because only a tiled pattern may
    // use row.
    bool solid() const { return tile_.empty(); }
    std::uint32_t value() const { return value_; }

    // Fills buf with n tile values for surface position (x, y). A plain pattern has a width and
    // height of 0, by which wrap would divide. With an 8-wide tile and origin 3, x = 0 starts at
    // column 5 and runs 5, 6, 7, 0.
    const std::uint32_t* row(int x, int y, int n, std::uint32_t* buf) const {
        const std::uint32_t* line =
            tile_.data() + static_cast<std::ptrdiff_t>(wrap(y - origin_.y, height_)) * width_;
        for (int i = 0, col = wrap(x - origin_.x, width_); i < n; ++i) {
            buf[i] = line[col];
            if (++col == width_) col = 0;
        }
        return buf;
    }

private:
    std::uint32_t value_ = 0;
    std::vector<std::uint32_t> tile_;
    int width_ = 0;
    int height_ = 0;
    POINT origin_{0, 0};
};

// Row buffers for one operation, sized for its widest row.
struct Buffers {
    // One buffer each for destination, source and pattern. The destination's width suffices, as a
    // visible piece is no wider than the surface.
    explicit Buffers(int width)
        : d(static_cast<std::size_t>(width)), s(static_cast<std::size_t>(width)),
          p(static_cast<std::size_t>(width)) {}
    std::vector<std::uint32_t> d, s, p;
};

// Combines one row segment of the destination with a source row (may be null) and a pattern.
// A 32-bit destination is worked on in place; other depths through a buffer.
void combine_row(Surface& dst, int x, int y, int n, std::uint8_t index, const std::uint32_t* s,
                 const PatternRows* pattern, Buffers& buffers) {
    const bool in_place = dst.bits() == 32;
    std::uint32_t* d = in_place ? dst.row32(y) + x : buffers.d.data();
    // The old pixels are read first because the operation may combine with them; the result goes
    // back after it.
    if (!in_place) dst.read_values(x, y, n, d);
    if (!pattern)
        rop3::apply_row(index, nullptr, s, d, n);
    else if (pattern->solid())
        rop3::apply_row_solid(index, pattern->value(), s, d, n);
    else
        rop3::apply_row(index, pattern->row(x, y, n, buffers.p.data()), s, d, n);
    if (!in_place) dst.write_values(x, y, n, d);
}

// A piece that spans whole rows of a 32-bit surface is one run in memory: it can be worked on
// as a single row starting at the lowest address, which saves the per-row overhead.
bool whole_rows(const Surface& s, const RECT& piece) {
    return s.bits() == 32 && piece.left == 0 && piece.right == s.width();
}

int first_in_memory(const Surface& s, const RECT& piece) {
    // The last row of a bottom-up surface has the lowest address. For rows 2 to 4 (top 2, bottom
    // 5) that is row 4 bottom-up and row 2 top-down.
    return s.is_bottom_up() ? piece.bottom - 1 : piece.top;
}

// Runs an operation without a source over the visible parts of a logical rectangle. A DC without a
// surface draws nothing.
void fill(DeviceContext& dc, const RECT& logical, const PatternRows& pattern, std::uint8_t index) {
    Surface* s = dc.surface();
    if (!s) return;
    Buffers buffers(s->width());
    dc.for_each_visible(logical, [&](const RECT& piece) {
        const int n = piece.right - piece.left;
        // One run works only for a plain value, which is the same in every row; a tile changes
        // from row to row.
        if (pattern.solid() && whole_rows(*s, piece)) {
            rop3::apply_row_solid(index, pattern.value(), nullptr,
                                  s->row32(first_in_memory(*s, piece)),
                                  n * (piece.bottom - piece.top));
            return;
        }
        for (int y = piece.top; y < piece.bottom; ++y)
            combine_row(*s, piece.left, y, n, index, nullptr, &pattern, buffers);
    });
}

} // namespace

void fill_with_brush(DeviceContext& dc, const RECT& logical, const Brush& brush,
                     std::uint8_t rop_index) {
    const Surface* s = dc.surface();
    // A hollow brush leaves the area alone whatever the operation is.
    if (!s || brush.is_hollow()) return;
    fill(dc, logical, PatternRows(dc, *s, brush), rop_index);
}

void fill_with_colour(DeviceContext& dc, const RECT& logical, COLORREF colour,
                      std::uint8_t rop_index) {
    const Surface* s = dc.surface();
    if (!s) return;
    fill(dc, logical, PatternRows(s->value_of(rgb_of(colour))), rop_index);
}

// Returns false only when the operation needs a source and there is none. An empty area, a hollow
// brush that the operation needs and a fully clipped copy all count as success.
bool bit_blt(DeviceContext& dst, int x, int y, int width, int height, DeviceContext* src, int src_x,
             int src_y, DWORD rop) {
    const std::uint8_t index = rop3::index_of(rop);
    const bool need_source = rop3::uses_source(index);
    const bool need_pattern = rop3::uses_pattern(index);
    if (need_source && (!src || !src->surface())) return false;
    Surface* ds = dst.surface();
    if (!ds || width <= 0 || height <= 0) return true;
    if (need_pattern && dst.brush().is_hollow()) return true;

    RECT area{x, y, x + width, y + height};
    if (!need_source) {
        // Calls fill directly: fill_with_brush would skip a hollow brush, but an operation that
        // ignores the pattern, such as BLACKNESS, must still draw.
        fill(dst, area, PatternRows(dst, *ds, dst.brush()), index);
        return true;
    }

    // Source surface coordinates = destination surface coordinates + shift.
    const Surface* ss = src->surface();
    const POINT sp = src->to_surface(src_x, src_y);
    const POINT dp = dst.to_surface(x, y);
    POINT shift{sp.x - dp.x, sp.y - dp.y};
    // Limits the area to what the source surface covers. With x = 10, sp.x = -3 and a source 50
    // wide, it keeps 13 to 63, so the three columns with no source pixel stay as they were.
    area =
        intersect(area, RECT{x - sp.x, y - sp.y, x - sp.x + ss->width(), y - sp.y + ss->height()});
    if (is_empty(area)) return true;

    // Within one surface the areas may overlap: read from a copy of the source area.
    std::shared_ptr<Surface> snapshot;
    if (ss == ds) {
        const POINT o = dst.offset();
        // The area in destination surface coordinates plus the shift is the part of the source
        // that will be read, already inside the surface thanks to the intersection above.
        const RECT from{area.left + o.x + shift.x, area.top + o.y + shift.y,
                        area.right + o.x + shift.x, area.bottom + o.y + shift.y};
        snapshot = ss->copy(from);
        if (!snapshot) return true;
        ss = snapshot.get();
        // The copy starts at (0, 0), so the corner it was taken from comes off the shift: a shift
        // of 5 with from.left = 20 becomes -15, and column 20 is read as column 0.
        shift = {shift.x - from.left, shift.y - from.top};
    }

    // The source's background colour decides which pixels become 1 in a monochrome destination;
    // the destination's two colours serve the opposite direction.
    const SourceRows source(*ss, src->attributes.bk_colour, *ds, dst.attributes.text_colour,
                            dst.attributes.bk_colour);
    std::optional<PatternRows> pattern;
    if (need_pattern) pattern.emplace(dst, *ds, dst.brush());
    // Expanding the bits and combining them then happen in one pass over the destination.
    // expand_mono_row takes no pattern and writes 32-bit values, hence the conditions.
    const bool fused = !need_pattern && source.expands_mono() && ds->bits() == 32;
    Buffers buffers(ds->width());

    // Whole rows of both surfaces, in the same order, in the same layout: one run each.
    const auto one_run = [&](const RECT& piece) {
        if (!whole_rows(*ds, piece) || piece.left + shift.x != 0 || ss->width() != ds->width() ||
            ss->is_bottom_up() != ds->is_bottom_up() || (pattern && !pattern->solid()))
            return false;
        // Monochrome rows are one run only without padding between them: 64 pixels in 8 bytes
        // qualify, 50 pixels in 8 bytes leave 14 bits that would be drawn as pixels.
        if (fused) return ss->stride() * 8 == static_cast<std::size_t>(ss->width());
        return source.is_raw() && ss->bits() == 32;
    };

    dst.for_each_visible(area, [&](const RECT& piece) {
        const int n = piece.right - piece.left;
        if (one_run(piece)) {
            // Both surfaces have the same row order here, so the source row at r + shift.y is also
            // the lowest in memory of its block.
            const int r = first_in_memory(*ds, piece);
            const int count = n * (piece.bottom - piece.top);
            std::uint32_t* d = ds->row32(r);
            if (fused)
                rop3::expand_mono_row(index, ss->row(r + shift.y), 0, source.zero(), source.one(),
                                      d, count);
            else if (pattern)
                rop3::apply_row_solid(index, pattern->value(), ss->row32(r + shift.y), d, count);
            else
                rop3::apply_row(index, nullptr, ss->row32(r + shift.y), d, count);
            return;
        }
        for (int r = piece.top; r < piece.bottom; ++r) {
            const int sx = piece.left + shift.x, sy = r + shift.y;
            if (fused) {
                rop3::expand_mono_row(index, ss->row(sy), sx, source.zero(), source.one(),
                                      ds->row32(r) + piece.left, n);
                continue;
            }
            // The values may lie in the source surface itself. Writing the destination does not
            // disturb them, since a shared surface was replaced by its copy.
            const std::uint32_t* s = source.fetch(sx, sy, n, buffers.s.data());
            combine_row(*ds, piece.left, r, n, index, s, pattern ? &*pattern : nullptr, buffers);
        }
    });
    return true;
}

namespace {

// Which source pixel each destination pixel of a stretch samples: the nearest one to its
// centre, counted from the start of the source span; mirrored when the extents' signs differ.
// Positions first..last-1 of a destination span of dst_extent pixels: the nearest source
// pixel to each centre, counted from the start of the source span, mirrored when the extents'
// signs differ.
std::vector<int> sample_map(int first, int last, int dst_extent, int src_extent, bool mirrored) {
    std::vector<int> map;
    for (int i = first; i < last; ++i) {
        // Stretching 2 pixels to 4 gives (2i + 1) * 2 / 8, that is 0, 0, 1, 1, or 1, 1, 0, 0
        // mirrored; shrinking 6 to 2 gives 1 and 4. The product is formed in 64 bits because large
        // extents would overflow an int.
        const long long k = ((2LL * i + 1) * src_extent) / (2LL * dst_extent);
        map.push_back(mirrored ? src_extent - 1 - static_cast<int>(k) : static_cast<int>(k));
    }
    return map;
}

// The first and one-past-last destination positions whose source lies in [0, limit).
std::pair<int, int> valid_span(const std::vector<int>& map, int start, int limit) {
    // The map only rises or only falls, so trimming both ends is enough and everything between
    // them is valid. If no position is, first and last meet.
    int first = 0, last = static_cast<int>(map.size());
    while (first < last && (start + map[static_cast<std::size_t>(first)] < 0 ||
                            start + map[static_cast<std::size_t>(first)] >= limit))
        ++first;
    while (last > first && (start + map[static_cast<std::size_t>(last - 1)] < 0 ||
                            start + map[static_cast<std::size_t>(last - 1)] >= limit))
        --last;
    return {first, last};
}

} // namespace

bool stretch_blt(DeviceContext& dst, int x, int y, int width, int height, DeviceContext* src,
                 int src_x, int src_y, int src_width, int src_height, DWORD rop) {
    const std::uint8_t index = rop3::index_of(rop);
    // Must be worked out before the extents are normalised, which removes their signs. Two
    // negative extents cancel and do not mirror.
    const bool mirror_x = (width < 0) != (src_width < 0);
    const bool mirror_y = (height < 0) != (src_height < 0);
    // A negative extent runs back from its start pixel, which stays included.
    const auto normalise = [](int& start, int& extent) {
        if (extent < 0) {
            // Start 10 with extent -4 becomes start 7 with extent 4, covering pixels 7 to 10.
            start += extent + 1;
            extent = -extent;
        }
    };
    normalise(x, width);
    normalise(y, height);
    normalise(src_x, src_width);
    normalise(src_y, src_height);
    // Equal sizes without mirroring are a plain copy, and an operation without a source has
    // nothing to stretch; bit_blt has the faster paths for both.
    if (!rop3::uses_source(index) ||
        (width == src_width && height == src_height && !mirror_x && !mirror_y))
        return bit_blt(dst, x, y, width, height, src, src_x, src_y, rop);
    if (!src || !src->surface()) return false;
    Surface* ds = dst.surface();
    if (!ds || width == 0 || height == 0 || src_width == 0 || src_height == 0) return true;
    if (rop3::uses_pattern(index) && dst.brush().is_hollow()) return true;

    std::shared_ptr<Surface> snapshot;
    const Surface* ss = src->surface();
    POINT sp = src->to_surface(src_x, src_y);
    if (ss == ds) {
        // Only the part inside the surface can be copied. sp may stay negative after the
        // adjustment below; valid_span later drops the positions that would read outside.
        const RECT from =
            intersect(RECT{sp.x, sp.y, sp.x + src_width, sp.y + src_height}, ss->bounds());
        if (is_empty(from)) return true;
        snapshot = ss->copy(from);
        if (!snapshot) return true;
        ss = snapshot.get();
        sp = {sp.x - from.left, sp.y - from.top};
    }

    // Only the destination positions that can be drawn are mapped: the extents may be far
    // larger than the surface.
    const RECT drawable = dst.visible_bounds();
    // Positions are counted from the start of the destination span. With x = -1000, a width of
    // 5000 and drawable columns 0 to 800, only 1000 to 1799 are mapped.
    const int i0 = std::max(0, static_cast<int>(drawable.left) - x);
    const int i1 = std::min(width, static_cast<int>(drawable.right) - x);
    const int j0 = std::max(0, static_cast<int>(drawable.top) - y);
    const int j1 = std::min(height, static_cast<int>(drawable.bottom) - y);
    if (i0 >= i1 || j0 >= j1) return true;
    const std::vector<int> columns = sample_map(i0, i1, width, src_width, mirror_x);
    const std::vector<int> rows = sample_map(j0, j1, height, src_height, mirror_y);
    // These spans index the maps, not the surface: entry 0 of columns stands for position i0.
    const auto [c0, c1] = valid_span(columns, sp.x, ss->width());
    const auto [r0, r1] = valid_span(rows, sp.y, ss->height());
    if (c0 >= c1 || r0 >= r1) return true;
    // The source columns the destination reads, fetched once per row.
    const int first_column = sp.x + std::min(columns[static_cast<std::size_t>(c0)],
                                             columns[static_cast<std::size_t>(c1 - 1)]);
    const int column_count = std::abs(columns[static_cast<std::size_t>(c1 - 1)] -
                                      columns[static_cast<std::size_t>(c0)]) +
                             1;

    const SourceRows source(*ss, src->attributes.bk_colour, *ds, dst.attributes.text_colour,
                            dst.attributes.bk_colour);
    std::optional<PatternRows> pattern;
    if (rop3::uses_pattern(index)) pattern.emplace(dst, *ds, dst.brush());
    Buffers buffers(ds->width());
    std::vector<std::uint32_t> line(static_cast<std::size_t>(column_count));
    // The start of the destination in surface coordinates, needed to turn a piece's rows and
    // columns back into map entries.
    const POINT dp = dst.to_surface(x, y);

    // The logical area holds just the positions with a valid source pixel, so no piece below can
    // index past the maps or read outside the source.
    const RECT area{x + i0 + c0, y + j0 + r0, x + i0 + c1, y + j0 + r1};
    dst.for_each_visible(area, [&](const RECT& piece) {
        const int n = piece.right - piece.left;
        for (int r = piece.top; r < piece.bottom; ++r) {
            // r - dp.y is the position in the destination span; taking off j0 makes it an index
            // into rows.
            const int sy = sp.y + rows[static_cast<std::size_t>(r - dp.y - j0)];
            const std::uint32_t* fetched =
                source.fetch(first_column, sy, column_count, line.data());
            // Spreads the fetched line over the piece. Entry 0 of the line is first_column, hence
            // the subtraction; when enlarging, several pixels take the same entry, converted only
            // once.
            for (int i = 0; i < n; ++i)
                buffers.s[static_cast<std::size_t>(i)] =
                    fetched[sp.x + columns[static_cast<std::size_t>(piece.left - dp.x - i0 + i)] -
                            first_column];
            combine_row(*ds, piece.left, r, n, index, buffers.s.data(),
                        pattern ? &*pattern : nullptr, buffers);
        }
    });
    return true;
}

} // namespace platform::gdi
