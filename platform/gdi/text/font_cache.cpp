#include "gdi/text/font_cache.h"

#include <map>
#include <memory>
#include <mutex>

namespace platform::gdi::text {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<FontRequest, std::unique_ptr<Font>> fonts;
};

Cache& cache() {
    static Cache* instance = new Cache;  // glyphs stay valid for threads still drawing at exit
    return *instance;
}

} // namespace

const Font* find_font(const FontRequest& request) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.fonts.find(request); it != c.fonts.end()) return it->second.get();
    FontStyle style;
    style.height = request.height;
    style.weight = request.weight > 0 ? request.weight : 400;
    style.italic = request.italic;
    style.underline = request.underline;
    style.strikeout = request.strikeout;
    std::unique_ptr<Font> font;
    if (auto file = find_face({request.face, style.weight, style.italic}))
        font = Font::open(*file, style);
    // A failure is remembered too, so a missing face is not searched for on every call.
    return c.fonts.emplace(request, std::move(font)).first->second.get();
}

} // namespace platform::gdi::text
