#include "user/dialog/dialog_font.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include <platform/win32/gdi.h>

#include "user/layer_lock.h"

namespace platform::user::dialog {

namespace {

// Point size 0x7FFF asks for the message font, as on the platform.
constexpr WORD message_font_size = 0x7FFF;
constexpr int logical_pixels_per_inch = 96;

using Key = std::tuple<std::string, int, int, bool, int>;

struct FontCache {
    std::mutex mutex;
    std::map<Key, DialogFont> fonts;
};

FontCache& cache() {
    static auto* fonts = new FontCache;
    return *fonts;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

DialogFont dialog_font(const FontSpec& spec) {
    if (spec.point_size == message_font_size) return message_font();
    const int height = -mul_div(spec.point_size, logical_pixels_per_inch, 72);
    // The font sees at most LF_FACESIZE - 1 characters of the face, so the key keeps no more:
    // a template's long name neither grows the cache nor makes a second copy of one font.
    const std::string face = spec.face.substr(0, sizeof(LOGFONTA::lfFaceName) - 1);
    const Key key{lower(face), height, spec.weight, spec.italic, spec.charset};
    FontCache& fonts = cache();
    {
        LayerLock lock(fonts.mutex);
        if (const auto it = fonts.fonts.find(key); it != fonts.fonts.end()) return it->second;
    }
    LOGFONTA logical{};
    logical.lfHeight = height;
    logical.lfWeight = spec.weight;
    logical.lfItalic = spec.italic ? 1 : 0;
    logical.lfCharSet = spec.charset;
    std::memcpy(logical.lfFaceName, face.data(), face.size());
    const HFONT font = CreateFontIndirectA(&logical);
    if (!font) return system_dialog_font();
    const DialogFont made{font, measure_base_units(font)};

    LayerLock lock(fonts.mutex);
    const auto [it, inserted] = fonts.fonts.try_emplace(key, made);
    if (!inserted) DeleteObject(font);  // another thread made it meanwhile
    return it->second;
}

DialogFont system_dialog_font() {
    static const DialogFont font = [] {
        const auto system = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        return DialogFont{system, measure_base_units(system)};
    }();
    return font;
}

DialogFont message_font() {
    static const DialogFont font = dialog_font(FontSpec{8, 400, false, 1, "MS Sans Serif"});
    return font;
}

} // namespace platform::user::dialog
