#include "gdi/text/font.h"

#include "gdi/text/freetype.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi::text {

namespace {

// Beyond this a single glyph's bitmap grows past a megabyte; nothing on a dialog needs it.
constexpr int max_ppem = 1024;
// The size of the platform's default GUI font, used when the program asks for no size.
constexpr int default_ppem = 11;

struct DesignMetrics {
    double units_per_em;
    double ascent;   // usWinAscent: the platform's cell top
    double descent;  // usWinDescent
    double line_gap;
    double ave_char_width;  // 0 when the face does not say
    double max_advance;
    double underline_position;
    double underline_thickness;
    double strikeout_position;
};

DesignMetrics design_metrics(FT_Face face) {
    DesignMetrics d{};
    d.units_per_em = face->units_per_EM ? face->units_per_EM : 2048;
    d.ascent = face->ascender;
    d.descent = -face->descender;
    d.max_advance = face->max_advance_width;
    d.underline_position = -face->underline_position;
    d.underline_thickness = face->underline_thickness;
    d.strikeout_position = d.ascent / 3;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        d.ascent = os2->usWinAscent;
        d.descent = os2->usWinDescent;
        d.ave_char_width = os2->xAvgCharWidth;
        if (os2->yStrikeoutPosition > 0) d.strikeout_position = os2->yStrikeoutPosition;
    }
    // The platform's external leading is the part of the face's line gap that the win cell
    // does not already cover.
    d.line_gap = std::max(0.0, face->height - (d.ascent + d.descent));
    return d;
}

int resolve_ppem(int height, const DesignMetrics& d) {
    long long ppem = default_ppem;
    if (height < 0) ppem = -static_cast<long long>(height);
    // Rounded down so that the cell, which hinting can only grow, stays within the request.
    if (height > 0)
        ppem = static_cast<long long>(height * d.units_per_em / (d.ascent + d.descent) + 1e-6);
    return static_cast<int>(std::clamp<long long>(ppem, 1, max_ppem));
}

// Rounded up, as the hinted cell is, so that every glyph's ink fits inside it.
int cell(double units, double scale) { return static_cast<int>(std::ceil(units * scale - 1e-6)); }
int scaled(double units, double scale) { return static_cast<int>(std::lround(units * scale)); }

} // namespace

std::unique_ptr<Font> Font::open(const FaceFile& file, const FontStyle& style) {
    FreeType& ft = freetype();
    std::lock_guard lock(ft.mutex);
    if (!ft.library) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(ft.library, file.path.c_str(), file.index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(face, file, style));
}

Font::Font(FT_Face face, const FaceFile& file, const FontStyle& style)
    : face_(face),
      file_(file),
      embolden_(style.weight >= 600 && !file.bold),
      oblique_(style.italic && !file.italic) {
    const DesignMetrics d = design_metrics(face);
    const int ppem = resolve_ppem(style.height, d);
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem));
    const double scale = ppem / d.units_per_em;

    FontMetrics& m = metrics_;
    m.ppem = ppem;
    m.ascent = cell(d.ascent, scale);
    m.descent = cell(d.descent, scale);
    // Hinting can push ink a pixel past the scaled design cell; the platform's cell comes from
    // hinted extents per size, so grow ours to hold every printable ASCII glyph in both modes.
    for (char32_t c = 0x21; c < 0x7F; ++c) {
        for (RenderMode mode : {RenderMode::grey, RenderMode::mono}) {
            const Glyph& g = glyph(c, mode);
            if (g.height == 0) continue;
            m.ascent = std::max(m.ascent, -g.top);
            m.descent = std::max(m.descent, g.top + g.height);
        }
    }
    m.height = m.ascent + m.descent;
    m.internal_leading = std::max(0, m.height - ppem);
    m.external_leading = scaled(d.line_gap, scale);
    m.max_char_width = std::max(1, scaled(d.max_advance, scale));
    m.weight = style.weight;
    m.italic = style.italic;
    m.underline = style.underline;
    m.strikeout = style.strikeout;
    m.fixed_pitch = FT_IS_FIXED_WIDTH(face_);
    m.underline_thickness = std::max(1, scaled(d.underline_thickness, scale));
    m.underline_offset = std::clamp(scaled(d.underline_position, scale), 1,
                                    std::max(1, m.descent - m.underline_thickness));
    m.strikeout_offset = std::max(1, scaled(d.strikeout_position, scale));
    m.ave_char_width = d.ave_char_width > 0 ? std::max(1, scaled(d.ave_char_width, scale))
                                            : std::max(1, advance(U'x'));
}

Font::~Font() {
    std::lock_guard lock(freetype().mutex);
    FT_Done_Face(face_);
}

const Glyph& Font::glyph(char32_t c, RenderMode mode) const {
    const auto m = static_cast<std::uint64_t>(mode);
    std::atomic<const Glyph*>* fast = c < fast_limit ? &fast_[m * fast_limit + c] : nullptr;
    if (fast) {
        if (const Glyph* g = fast->load(std::memory_order_acquire)) return *g;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(c) << 1) | m;
    {
        std::shared_lock lock(glyphs_mutex_);
        if (auto it = glyphs_.find(key); it != glyphs_.end()) return *it->second;
    }
    auto made = std::make_unique<Glyph>(rasterise(c, mode));
    // Layout measures with grey advances, so a monochrome surface must advance the same way.
    if (mode == RenderMode::mono) made->advance = advance(c);
    const Glyph* g = nullptr;
    {
        std::unique_lock lock(glyphs_mutex_);
        g = glyphs_.try_emplace(key, std::move(made)).first->second.get();
    }
    if (fast) fast->store(g, std::memory_order_release);
    return *g;
}

Glyph Font::rasterise(char32_t c, RenderMode mode) const {
    std::lock_guard lock(face_mutex_);
    const FT_Int32 target = mode == RenderMode::grey ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
    const FT_UInt index = FT_Get_Char_Index(face_, c);
    Glyph g;
    if (FT_Load_Glyph(face_, index, target | FT_LOAD_NO_BITMAP) != 0 &&
        FT_Load_Glyph(face_, 0, target | FT_LOAD_NO_BITMAP) != 0)
        return g;
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    if (oblique_) FT_GlyphSlot_Oblique(slot);
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Render_Mode render = mode == RenderMode::grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    if (FT_Render_Glyph(slot, render) != 0) return g;

    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = -slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::uint8_t* out = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
        for (int x = 0; x < g.width; ++x) {
            out[x] = bm.pixel_mode == FT_PIXEL_MODE_MONO
                         ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                         : row[x];
        }
    }
    return g;
}

} // namespace platform::gdi::text
