// UTF-8 decoding for the "A" text calls.
#pragma once

#include <string_view>
#include <vector>

namespace platform::gdi::text {

// One decoded character and the bytes it came from, so that per-byte arrays of the platform
// (ExtTextOut's spacing) can be mapped onto characters.
struct CodePoint {
    char32_t value;
    unsigned offset;
    unsigned length;
};

// A malformed or truncated sequence decodes as U+FFFD and consumes one byte, so no input is
// lost or read past its end.
inline constexpr char32_t replacement_character = 0xFFFD;

std::vector<CodePoint> decode_utf8(std::string_view bytes);

} // namespace platform::gdi::text
