#include "gdi/text/dc_font.h"

#include "gdi/text/font_cache.h"

#include <cstring>

namespace platform::gdi::text {

const Font* font_of(const DeviceContext& dc) {
    const gdi::Font& object = dc.font();
    if (object.rendering) return static_cast<const Font*>(object.rendering.get());
    const LOGFONTA& lf = object.logfont();
    FontRequest request;
    request.face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    request.height = lf.lfHeight;
    request.weight = lf.lfWeight;
    request.italic = lf.lfItalic != 0;
    request.underline = lf.lfUnderline != 0;
    request.strikeout = lf.lfStrikeOut != 0;
    const Font* font = find_font(request);
    // The cache never frees a font, so the object holds it without owning it.
    if (font) object.rendering = std::shared_ptr<void>(const_cast<Font*>(font), [](void*) {});
    return font;
}

} // namespace platform::gdi::text
