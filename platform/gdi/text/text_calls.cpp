// The Win32 text calls: thin shells over the font cache, the layout and the painter.
#include <platform/win32/gdi.h>
#include <platform/win32/text.h>

#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/text/dc_font.h"
#include "gdi/text/text_layout.h"
#include "gdi/text/text_painter.h"
#include "gdi/text/utf8.h"
#include "kernel/fail.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace platform::gdi::text {
namespace {

// Keeps just the code points, dropping offsets and byte lengths. A malformed byte comes through as
// a replacement character, so the result is empty only for empty input.
std::vector<char32_t> characters(std::string_view bytes) {
    std::vector<char32_t> out;
    for (const CodePoint& c : decode_utf8(bytes)) out.push_back(c.value);
    return out;
}

// Adapts a Font to the abstract Measure that lay_out works against. TextPainter steps by the same
// Font::advance, so lines are wrapped and aligned by the widths they are drawn with. It holds a
// reference, so the font must outlive it.
class FontMeasure final : public Measure {
public:
    explicit FontMeasure(const Font& font) : font_(font) {}
    int advance(char32_t c) const override { return font_.advance(c); }
    int line_height() const override { return font_.metrics().height; }

private:
    const Font& font_;
};

// The DC and its font, or the platform's error already set.
struct Target {
    // Holding a share keeps the DC alive for the whole call, while the painter built from it is in
    // use.
    std::shared_ptr<DeviceContext> dc;
    const Font* font = nullptr;
    explicit operator bool() const { return font != nullptr; }
};

// An unresolved handle gives ERROR_INVALID_HANDLE, a DC without a usable font ERROR_NOT_SUPPORTED.
// Both return an empty Target, so a caller that tests for the font has covered the DC as well.
Target target_of(HDC hdc) {
    Target t{dc_from(hdc)};
    if (!t.dc) return fail(ERROR_INVALID_HANDLE, Target{});
    t.font = font_of(*t.dc);
    if (!t.font) return fail(ERROR_NOT_SUPPORTED, Target{});
    return t;
}

// The platform's coordinates have 27 bits; keeping to them leaves room for every sum of
// positions and widths that layout and drawing make.
constexpr int coordinate_limit = 1 << 27;
// Values out of range are pinned to the limit, not rejected. With edges within 2^27 either way,
// right - left is at most 2^28, which an int holds.
int coordinate(LONG v) { return std::clamp<LONG>(v, -coordinate_limit, coordinate_limit); }
Box box_of(const RECT& r) {
    return {coordinate(r.left), coordinate(r.top), coordinate(r.right), coordinate(r.bottom)};
}
RECT rect_of(const Box& b) { return RECT{b.left, b.top, b.right, b.bottom}; }

// Per-byte spacing, as the platform gives it, summed over each character's bytes.
std::vector<int> advances_of(std::string_view bytes, const INT* dx) {
    constexpr int step_limit = 1 << 16;
    std::vector<int> out;
    // dx needs an entry for each byte, not for each character. A two-byte character with entries 7
    // and 0 steps by 7; a malformed byte counts as a character of length 1 and takes its own
    // entry. The result matches characters() index for index, because both walk the same decoding.
    for (const CodePoint& c : decode_utf8(bytes)) {
        int sum = 0;
        for (unsigned k = 0; k < c.length; ++k)
            sum += std::clamp<INT>(dx[c.offset + k], -step_limit, step_limit);
        out.push_back(sum);
    }
    return out;
}

} // namespace
} // namespace platform::gdi::text

using namespace platform::gdi;
using namespace platform::gdi::text;

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
    // Taken before the handle is resolved and held until return, since TextPainter works under the
    // drawing lock.
    auto lock = lock_drawing();
    const Target t = target_of(hdc);
    if (!t) return FALSE;
    // Null text is accepted with a length of 0 and draws an empty run. A negative length has to be
    // refused before the cast to size_t, which would turn it into a huge one.
    if (length < 0 || (!text && length > 0)) return platform::fail(ERROR_INVALID_PARAMETER);
    TextPainter(*t.dc, *t.font, std::nullopt)
        .draw_run(characters({text, static_cast<std::size_t>(length)}), coordinate(x), coordinate(y));
    return TRUE;
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const INT* dx) {
    auto lock = lock_drawing();
    const Target t = target_of(hdc);
    if (!t) return FALSE;
    if (!text && length > 0) return platform::fail(ERROR_INVALID_PARAMETER);
    const std::string_view bytes(text ? text : "", length);
    std::optional<RECT> clip;
    // The rectangle has no effect unless a flag asks for it. The clip goes to the painter, so it
    // limits the opaque fill below as well as the text.
    if (rect && (options & ETO_CLIPPED)) clip = rect_of(box_of(*rect));
    TextPainter painter(*t.dc, *t.font, clip);
    // Filled before the run is drawn, or it would cover the text.
    if (rect && (options & ETO_OPAQUE))
        painter.fill(rect_of(box_of(*rect)), t.dc->attributes.bk_colour & 0xFFFFFFu);
    // Without dx the vector stays empty, and draw_run then falls back to the font's own advances.
    const std::vector<int> advances = dx ? advances_of(bytes, dx) : std::vector<int>{};
    painter.draw_run(characters(bytes), coordinate(x), coordinate(y), advances);
    return TRUE;
}

int DrawTextA(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format) {
    auto lock = lock_drawing();
    const Target t = target_of(hdc);
    if (!t) return 0;
    if (!text || !rect) return platform::fail(ERROR_INVALID_PARAMETER, 0);
    // Any negative length, not just -1, means the text runs to its terminating zero.
    const std::string_view bytes = length < 0 ? std::string_view(text)
                                              : std::string_view(text, static_cast<std::size_t>(length));
    const std::vector<char32_t> chars = characters(bytes);
    const Box box = box_of(*rect);
    const Layout layout = lay_out(chars, box, format, FontMeasure(*t.font));
    // Measuring draws nothing and changes just the right and bottom edges; the caller's left and
    // top stay as they were.
    if (format & DT_CALCRECT) {
        rect->right = layout.bounds.right;
        rect->bottom = layout.bounds.bottom;
        return layout.result;
    }
    std::optional<RECT> clip;
    if (!(format & DT_NOCLIP)) clip = rect_of(box);
    TextPainter painter(*t.dc, *t.font, clip);
    for (const LaidLine& line : layout.lines) {
        painter.draw_run(line.chars, line.x, line.y);
        // Prefix underlines follow the run because in opaque mode draw_run first fills the line's
        // cell with the background, which would erase them. Span positions are relative to the
        // line, hence the added line.x.
        for (const Span& s : line.underlines) painter.underline(line.x + s.x, line.y, s.width);
    }
    return layout.result;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, LPSIZE size) {
    auto lock = lock_drawing();
    const Target t = target_of(hdc);
    if (!t) return FALSE;
    if (length < 0 || !size || (!text && length > 0)) return platform::fail(ERROR_INVALID_PARAMETER);
    int width = 0;
    // Sums the font's advances, as draw_run does when it has no explicit ones. An empty string
    // gives width 0 but still a full line height.
    for (const CodePoint& c : decode_utf8({text ? text : "", static_cast<std::size_t>(length)}))
        width += t.font->advance(c.value);
    *size = SIZE{width, t.font->metrics().height};
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
    auto lock = lock_drawing();
    const Target t = target_of(hdc);
    if (!t) return FALSE;
    if (!tm) return platform::fail(ERROR_INVALID_PARAMETER);
    const FontMetrics& m = t.font->metrics();
    // The high four bits of lfPitchAndFamily are the family. When they are zero, the request named
    // none and FF_SWISS is reported below.
    const BYTE family = t.dc->font().logfont().lfPitchAndFamily & 0xF0;
    *tm = TEXTMETRICA{};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internal_leading;
    tm->tmExternalLeading = m.external_leading;
    tm->tmAveCharWidth = m.ave_char_width;
    tm->tmMaxCharWidth = m.max_char_width;
    tm->tmWeight = m.weight;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x1E;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = m.italic ? 0xFF : 0;
    tm->tmUnderlined = m.underline ? 0xFF : 0;
    tm->tmStruckOut = m.strikeout ? 0xFF : 0;
    // TMPF_FIXED_PITCH is set for variable-pitch fonts, despite its name, so a fixed-pitch face
    // must leave it clear.
    tm->tmPitchAndFamily = static_cast<BYTE>((family ? family : FF_SWISS) | TMPF_VECTOR | TMPF_TRUETYPE |
                                             (m.fixed_pitch ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = ANSI_CHARSET;
    return TRUE;
}
