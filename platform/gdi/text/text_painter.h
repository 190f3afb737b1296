// Putting runs of glyphs onto a DC's surface: the text colour, the opaque text cell, the
// font's own underline and strike-out, and the prefix underline DrawText asks for.
// Used under the drawing lock.
#pragma once

#include "gdi/dc.h"
#include "gdi/text/font.h"

#include <optional>
#include <span>
#include <vector>

namespace platform::gdi::text {

class TextPainter {
public:
    // `clip`, in logical coordinates, further limits what is drawn.
    TextPainter(const DeviceContext& dc, const Font& font, const std::optional<RECT>& clip);

    // A run whose cell has its top-left at logical (x, y). `advances`, when given, holds one
    // pen step per character in place of the font's. Returns the run's width.
    int draw_run(std::span<const char32_t> chars, int x, int y, std::span<const int> advances = {});

    // A line of the text colour, as thick as the font's underline, under the run at (x, y).
    void underline(int x, int y, int width);

    void fill(const RECT& logical, COLORREF colour);

private:
    enum class Pixels { direct32, indexed, other };

    void paint(const Glyph& glyph, int left, int top);  // surface coordinates
    void fill_surface(const RECT& box, COLORREF colour);

    Surface* surface_;
    const Font& font_;
    POINT offset_;
    std::vector<RECT> clips_;  // surface coordinates
    Pixels pixels_ = Pixels::other;
    RenderMode mode_ = RenderMode::grey;
    COLORREF text_colour_;
    std::uint32_t text_value_ = 0;
    COLORREF bk_colour_;
    bool opaque_;
};

} // namespace platform::gdi::text
