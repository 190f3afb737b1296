/*
 * Turns text into positioned lines in three passes: prefixes are resolved into items, the items
 * are split into index ranges, and each range becomes a measured line that is then aligned in the
 * rectangle. Ranges index the resolved items, not the caller's text, so prefixes have to be
 * resolved first. Builder refers to the items and the measure without owning them, while the
 * returned Layout keeps no reference to either. Widths and heights come from Measure alone.
 */
#include "gdi/text/text_layout.h"

#include <platform/win32/text.h>

#include <algorithm>

namespace platform::gdi::text {

namespace {

// A character left after prefix handling; the '&' that marked it is already gone.
struct Item {
    char32_t c;
    bool marked;  // underlined by a prefix
};

// Half-open: end is one past the last item, and begin == end is an empty line.
struct Range {
    std::size_t begin, end;
};

bool is_break(char32_t c) { return c == U'\n' || c == U'\r'; }
bool is_space(char32_t c) { return c == U' ' || c == U'\t'; }

// "&x" marks x, "&&" is a literal '&', and a '&' with nothing after it is dropped.
std::vector<Item> resolve_prefixes(std::span<const char32_t> text, unsigned format) {
    std::vector<Item> items;
    items.reserve(text.size());
    const bool prefixes = !(format & DT_NOPREFIX);
    // DT_HIDEPREFIX still removes the '&' but marks nothing, whereas DT_NOPREFIX leaves the text
    // untouched.
    const bool show = !(format & DT_HIDEPREFIX);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!prefixes || text[i] != U'&') {
            items.push_back({text[i], false});
        } else if (i + 1 < text.size()) {
            // Skipping to the next character consumes the pair. "a&&b&c" yields a, &, b and a
            // marked c: the second '&' is stored as a literal and cannot start another prefix.
            ++i;
            items.push_back({text[i], show && text[i] != U'&'});
        }
    }
    return items;
}

class Builder {
public:
    Builder(const std::vector<Item>& items, unsigned format, int limit, const Measure& m)
        : items_(items), format_(format), limit_(limit), measure_(m) {}

    std::vector<Range> lines() const {
        std::vector<Range> out;
        // Line breaks and DT_WORDBREAK are ignored here; line() leaves the break characters out.
        // Empty text gives no lines at all.
        if (format_ & DT_SINGLELINE) {
            if (!items_.empty()) out.push_back({0, items_.size()});
            return out;
        }
        std::size_t start = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!is_break(items_[i].c)) continue;
            paragraph(start, i, out);
            // "\r\n" counts as one break. For "a\r\nb\n" the ranges are [0,1) and [3,4); without
            // the skip an empty line would appear between them.
            if (items_[i].c == U'\r' && i + 1 < items_.size() && items_[i + 1].c == U'\n') ++i;
            start = i + 1;
        }
        // A final line break ends the last line; it does not open an empty one.
        if (start < items_.size()) paragraph(start, items_.size(), out);
        return out;
    }

    LaidLine line(Range r) const {
        LaidLine line;
        // Room for the three dots add_ellipsis may append.
        line.chars.reserve(r.end - r.begin + 3);
        for (std::size_t i = r.begin; i < r.end; ++i) {
            const Item& item = items_[i];
            if (is_break(item.c)) continue;  // on a single line they are not shown
            const int a = measure_.advance(item.c);
            // The width so far is the letter's left edge, so the span is recorded before its
            // advance is added.
            if (item.marked) line.underlines.push_back({line.width, a});
            line.chars.push_back(item.c);
            line.width += a;
        }
        if ((format_ & DT_END_ELLIPSIS) && line.width > limit_) add_ellipsis(line);
        return line;
    }

private:
    int width(std::size_t begin, std::size_t end) const {
        int w = 0;
        for (std::size_t i = begin; i < end; ++i) w += measure_.advance(items_[i].c);
        return w;
    }

    // Greedy wrapping at spaces; the spaces at a break are neither drawn nor measured, and a
    // word wider than the whole line keeps a line of its own and overflows.
    void paragraph(std::size_t begin, std::size_t end, std::vector<Range>& out) const {
        if (!(format_ & DT_WORDBREAK)) {
            out.push_back({begin, end});
            return;
        }
        // line_end trails the last accepted word, w is the width from line_begin to line_end, and
        // i is where the next run of spaces starts. With unit advances and a limit of 5, "aa bb
        // cc" accepts "aa" (2) and "bb" (5); "cc" would make 8, so [0,5) is emitted and the next
        // line starts at 6 with w = 2.
        std::size_t line_begin = begin, line_end = begin, i = begin;
        bool has_word = false;
        int w = 0;
        while (i < end) {
            std::size_t word = i;
            while (word < end && is_space(items_[word].c)) ++word;
            std::size_t next = word;
            while (next < end && !is_space(items_[next].c)) ++next;
            const int gap = width(i, word), word_w = width(word, next);
            // Without has_word, a first word that is too wide would emit an empty line before it.
            // It stays true after a wrap, because the new line already begins with a word.
            if (w + gap + word_w > limit_ && (has_word || word == next)) {
                if (word == next) break;  // trailing spaces that do not fit are dropped
                out.push_back({line_begin, line_end});
                line_begin = word;
                w = word_w;
            } else {
                w += gap + word_w;
            }
            line_end = next;
            has_word = has_word || word != next;
            i = next;
        }
        // Also reached for an empty paragraph, which gives an empty line, so blank lines keep
        // their height.
        out.push_back({line_begin, line_end});
    }

    void add_ellipsis(LaidLine& line) const {
        const int dot = measure_.advance(U'.');
        // Drops characters from the end until the dots fit. With a limit of 10, dots of 2 and four
        // characters of 3, the width goes 12, 9, 6, 3, leaving one character and the dots at 9. If
        // the dots alone are too wide, they remain and overflow.
        while (!line.chars.empty() && line.width + 3 * dot > limit_) {
            line.width -= measure_.advance(line.chars.back());
            line.chars.pop_back();
        }
        // Underlines of removed letters go too, or they would be drawn beneath the dots.
        std::erase_if(line.underlines, [&](const Span& s) { return s.x >= line.width; });
        line.chars.insert(line.chars.end(), {U'.', U'.', U'.'});
        line.width += 3 * dot;
    }

    const std::vector<Item>& items_;
    const unsigned format_;
    const int limit_;
    const Measure& measure_;
};

int aligned_x(const Box& rect, int width, unsigned format) {
    // DT_CENTER wins over DT_RIGHT. A line wider than the rectangle starts left of it: width 14 in
    // 10 gives an offset of -2.
    if (format & DT_CENTER) return rect.left + (rect.width() - width) / 2;
    if (format & DT_RIGHT) return rect.right - width;
    return rect.left;
}

} // namespace

Layout lay_out(std::span<const char32_t> text, const Box& rect, unsigned format,
               const Measure& measure) {
    const std::vector<Item> items = resolve_prefixes(text, format);
    const Builder builder(items, format, rect.width(), measure);
    const int line_height = measure.line_height();

    Layout layout;
    int top = rect.top;
    const bool one_line = format & DT_SINGLELINE;
    // Vertical alignment applies to a single line alone, and DT_VCENTER wins over DT_BOTTOM.
    if (one_line && (format & DT_VCENTER)) top = rect.top + (rect.height() - line_height) / 2;
    else if (one_line && (format & DT_BOTTOM)) top = rect.bottom - line_height;

    int widest = 0;
    for (Range r : builder.lines()) {
        LaidLine line = builder.line(r);
        line.x = aligned_x(rect, line.width, format);
        line.y = top + static_cast<int>(layout.lines.size()) * line_height;
        widest = std::max(widest, line.width);
        layout.lines.push_back(std::move(line));
    }
    const int height = static_cast<int>(layout.lines.size()) * line_height;
    // The bounds hang from the rectangle's top left whatever the alignment, so they give the
    // text's size and not where the lines were placed.
    layout.bounds = {rect.left, rect.top, rect.left + widest, rect.top + height};
    const bool offset_result = one_line && (format & (DT_VCENTER | DT_BOTTOM));
    // With vertical alignment the result runs from the rectangle's top to the bottom of the line:
    // height 40 and line height 16 put top 12 down and return 28. Otherwise it is the total line
    // height.
    layout.result = offset_result && !layout.lines.empty() ? top + line_height - rect.top : height;
    return layout;
}

} // namespace platform::gdi::text
