// The measurements of a sized face that text layout and GetTextMetrics need, in pixels.
#pragma once

namespace platform::gdi::text {

struct FontMetrics {
    int ppem = 0;  // character (em) height
    int ascent = 0;
    int descent = 0;
    int height = 0;  // ascent + descent: the line height
    int internal_leading = 0;
    int external_leading = 0;
    int ave_char_width = 0;
    int max_char_width = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool fixed_pitch = false;
    int underline_offset = 1;  // below the baseline
    int underline_thickness = 1;
    int strikeout_offset = 1;  // above the baseline
};

} // namespace platform::gdi::text
