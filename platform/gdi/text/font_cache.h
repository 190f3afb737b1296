// The fonts the program asked for, resolved once and kept for the life of the process.
#pragma once

#include "gdi/text/font.h"

#include <string>

namespace platform::gdi::text {

// What a logical font asks for, in the platform's terms.
struct FontRequest {
    std::string face;
    int height = 0;
    int weight = 0;  // 0: the face's normal weight
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    auto operator<=>(const FontRequest&) const = default;
};

// Safe from any thread; the font is never destroyed. Null only when no face is installed.
const Font* find_font(const FontRequest& request);

} // namespace platform::gdi::text
