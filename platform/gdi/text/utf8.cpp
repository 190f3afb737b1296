/*
 * Decodes UTF-8 strictly: a lead byte gives the length and first bits, continuation bytes add six
 * bits each, and the finished value is checked. A failure consumes one byte and decoding resumes
 * at the next, so the lengths always add up to the input size.
 */
#include "gdi/text/utf8.h"

namespace platform::gdi::text {

namespace {

struct Lead {
    unsigned length;
    char32_t bits;
    char32_t minimum;  // smallest value this length may encode; anything less is overlong
};

Lead classify(unsigned char b) {
    if (b < 0x80) return {1, b, 0};
    if ((b & 0xE0) == 0xC0) return {2, char32_t(b & 0x1F), 0x80};
    if ((b & 0xF0) == 0xE0) return {3, char32_t(b & 0x0F), 0x800};
    if ((b & 0xF8) == 0xF0) return {4, char32_t(b & 0x07), 0x10000};
    // Continuation bytes and 0xF8 upwards cannot start a character; length 0 marks them invalid.
    return {0, 0, 0};
}

} // namespace

std::vector<CodePoint> decode_utf8(std::string_view bytes) {
    std::vector<CodePoint> out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto offset = static_cast<unsigned>(i);
        const Lead lead = classify(static_cast<unsigned char>(bytes[i]));
        // The length check comes first so a truncated sequence is never read past the end.
        bool valid = lead.length != 0 && i + lead.length <= bytes.size();
        char32_t value = lead.bits;
        for (unsigned k = 1; valid && k < lead.length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            valid = (c & 0xC0) == 0x80;
            // E2 82 AC starts with bits 2, then becomes 0x82 and finally 0x20AC.
            value = (value << 6) | (c & 0x3F);
        }
        // Rejects overlong forms, surrogates and values above the Unicode range. C0 80 decodes to
        // 0, below its minimum of 0x80, and ends as two replacement characters.
        valid = valid && value >= lead.minimum && value <= 0x10FFFF &&
                !(value >= 0xD800 && value <= 0xDFFF);
        if (valid) {
            out.push_back({value, offset, lead.length});
            i += lead.length;
        } else {
            out.push_back({replacement_character, offset, 1});
            ++i;
        }
    }
    return out;
}

} // namespace platform::gdi::text
