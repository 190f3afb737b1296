/*
 * Draws text by cutting fills and glyph boxes against a list of clip rectangles in surface
 * coordinates, worked out once at construction. Public calls take logical coordinates and add the
 * DC's offset once, on the way to the surface; the private ones expect it already added. The pixel
 * format found at construction decides how coverage is written: blended in place, thresholded for
 * a palette, or blended through pixel reads. With no surface or nothing visible the clip list is
 * empty, and runs are still measured but not drawn.
 */
#include "gdi/text/text_painter.h"

#include <algorithm>

namespace platform::gdi::text {

namespace {

// Rectangles that do not meet give crossed edges, which is_empty reports, so the result must be
// tested before use.
RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool is_empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// dst + (src - dst) * coverage, two channels at a time; pixels are 0x00RRGGBB.
std::uint32_t blend(std::uint32_t dst, std::uint32_t src, unsigned coverage) {
    // Stretches 255 to 256, so full coverage yields exactly src after the shift by 8, while 0
    // leaves dst unchanged. 128 becomes 129, and white over black gives 255 * 129 >> 8 = 128.
    const unsigned a = coverage + (coverage >> 7);  // 0..256
    // The weights add up to 256, so a channel's sum is at most 255 * 256 and fits in 16 bits. Blue
    // therefore cannot carry into red, and red stays within 32 bits.
    const std::uint32_t rb = (((src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * (256 - a)) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((src & 0x00FF00u) * a + (dst & 0x00FF00u) * (256 - a)) >> 8) & 0x00FF00u;
    return rb | g;
}

} // namespace

TextPainter::TextPainter(const DeviceContext& dc, const Font& font, const std::optional<RECT>& clip)
    : surface_(dc.surface()),
      font_(font),
      offset_(dc.offset()),
      text_colour_(dc.attributes.text_colour & 0xFFFFFFu),
      bk_colour_(dc.attributes.bk_colour & 0xFFFFFFu),
      opaque_(dc.attributes.bk_mode == OPAQUE) {
    // Leaves clips_ empty, which keeps the drawing code from touching the null surface.
    if (!surface_) return;
    for (const RECT& r : dc.clip_rects()) {
        // The DC's rectangles are already in surface coordinates; the caller's clip is logical and
        // needs the offset first.
        const RECT c = clip ? intersect(r, RECT{clip->left + offset_.x, clip->top + offset_.y,
                                                clip->right + offset_.x, clip->bottom + offset_.y})
                            : r;
        if (!is_empty(c)) clips_.push_back(c);
    }
    // Palettes cannot hold the shades of anti-aliasing; glyphs hinted for two levels read best.
    if (surface_->is_indexed()) pixels_ = Pixels::indexed, mode_ = RenderMode::mono;
    else if (surface_->bits() == 32) pixels_ = Pixels::direct32;
    text_value_ = surface_->value_of(rgb_of(text_colour_));
}

int TextPainter::draw_run(std::span<const char32_t> chars, int x, int y,
                          std::span<const int> advances) {
    const FontMetrics& m = font_.metrics();
    const auto step = [&](std::size_t i) {
        // A character without an explicit advance takes the font's, which is how an empty span
        // selects normal spacing.
        return i < advances.size() ? advances[i] : font_.advance(chars[i]);
    };
    int width = 0;
    // The whole width is needed before drawing, because the background must be down before the
    // first glyph.
    for (std::size_t i = 0; i < chars.size(); ++i) width += step(i);
    if (clips_.empty()) return width;

    // fill adds the offset itself and so takes logical x and y, while paint below takes surface
    // positions. A negative total width makes an empty box and fills nothing.
    if (opaque_) fill(RECT{x, y, x + width, y + m.height}, bk_colour_);
    const int baseline = y + m.ascent + offset_.y;
    int pen = x + offset_.x;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Glyph& g = font_.glyph(chars[i], mode_);
        // Glyph boxes are relative to the baseline with y growing down. With y = 10, ascent 12 and
        // offset 5 the baseline is 27, and a glyph top of -9 lands on row 18.
        paint(g, pen + g.left, baseline + g.top);
        pen += step(i);
    }
    if (m.underline) underline(x, y, width);
    if (m.strikeout) {
        const int top = y + m.ascent - m.strikeout_offset;
        fill(RECT{x, top, x + width, top + m.underline_thickness}, text_colour_);
    }
    return width;
}

void TextPainter::underline(int x, int y, int width) {
    const FontMetrics& m = font_.metrics();
    const int top = y + m.ascent + m.underline_offset;
    fill(RECT{x, top, x + width, top + m.underline_thickness}, text_colour_);
}

void TextPainter::fill(const RECT& logical, COLORREF colour) {
    fill_surface(RECT{logical.left + offset_.x, logical.top + offset_.y, logical.right + offset_.x,
                      logical.bottom + offset_.y},
                 colour);
}

void TextPainter::fill_surface(const RECT& box, COLORREF colour) {
    // Converted once for the whole fill. The null test matters because this line runs even when
    // there are no clips to loop over.
    const std::uint32_t value = surface_ ? surface_->value_of(rgb_of(colour)) : 0;
    for (const RECT& c : clips_) {
        const RECT r = intersect(box, c);
        if (is_empty(r)) continue;
        for (int y = r.top; y < r.bottom; ++y) {
            if (pixels_ == Pixels::direct32) {
                std::fill(surface_->row32(y) + r.left, surface_->row32(y) + r.right, value);
            } else {
                for (int x = r.left; x < r.right; ++x) surface_->set_value(x, y, value);
            }
        }
    }
}

void TextPainter::paint(const Glyph& g, int left, int top) {
    const RECT box{left, top, left + g.width, top + g.height};
    // Blending reads what is already there, so a pixel covered by two clips would be blended
    // twice; the rectangles must not overlap.
    for (const RECT& c : clips_) {
        const RECT r = intersect(box, c);
        if (is_empty(r)) continue;
        for (int y = r.top; y < r.bottom; ++y) {
            // Rows are packed without padding. Since r lies inside box, y - top and x - left stay
            // within the coverage.
            const std::uint8_t* cover = g.coverage.data() + static_cast<std::size_t>(y - top) * g.width;
            if (pixels_ == Pixels::direct32) {
                std::uint32_t* row = surface_->row32(y);
                for (int x = r.left; x < r.right; ++x) {
                    const unsigned a = cover[x - left];
                    if (a == 255) row[x] = text_value_;
                    else if (a != 0) row[x] = blend(row[x], text_value_, a);
                }
            } else if (pixels_ == Pixels::indexed) {
                for (int x = r.left; x < r.right; ++x)
                    if (cover[x - left] >= 128) surface_->set_value(x, y, text_value_);
            } else {
                for (int x = r.left; x < r.right; ++x) {
                    if (cover[x - left] == 0) continue;
                    // Blends in RGB using the surface's own conversions, as raw values in this
                    // format cannot be mixed directly.
                    surface_->set_pixel(x, y, blend(surface_->pixel(x, y), rgb_of(text_colour_),
                                                    cover[x - left]));
                }
            }
        }
    }
}

} // namespace platform::gdi::text
