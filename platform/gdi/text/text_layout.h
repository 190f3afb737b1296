// DrawText's layout: prefixes, line breaks, word wrapping, ellipsis, alignment and measuring,
// written against an abstract measure so it can be checked without a font.
#pragma once

#include <span>
#include <vector>

namespace platform::gdi::text {

class Measure {
public:
    virtual ~Measure() = default;
    virtual int advance(char32_t c) const = 0;
    virtual int line_height() const = 0;
};

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
};

// A horizontal stretch of a line, relative to the line's left edge.
struct Span {
    int x = 0;
    int width = 0;
    bool operator==(const Span&) const = default;
};

struct LaidLine {
    std::vector<char32_t> chars;  // what is drawn: prefixes resolved, ellipsis appended
    int x = 0;                    // top-left of the line's cell
    int y = 0;
    int width = 0;
    std::vector<Span> underlines;  // the letters a prefix marks
};

struct Layout {
    std::vector<LaidLine> lines;
    Box bounds;       // what DT_CALCRECT reports
    int result = 0;   // what DrawText returns
};

// `format` takes the DT_* flags.
Layout lay_out(std::span<const char32_t> text, const Box& rect, unsigned format,
               const Measure& measure);

} // namespace platform::gdi::text
