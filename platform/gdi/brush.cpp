/*
 * Builds brushes through factories that fill the fields their style uses and leave the others zero
 * or null; the readers then pick their answer by style.
 */
#include "gdi/brush.h"

#include "gdi/sys_colours.h"

namespace platform::gdi {

std::shared_ptr<Brush> Brush::solid(COLORREF colour) {
    // Keeps the low 24 bits, so 0x02112233 is stored as 0x112233.
    return std::shared_ptr<Brush>(new Brush(Style::solid, colour & 0xFFFFFF, 0, nullptr));
}

std::shared_ptr<Brush> Brush::system(int index) {
    return std::shared_ptr<Brush>(new Brush(Style::system, 0, index, nullptr));
}

std::shared_ptr<Brush> Brush::pattern(std::shared_ptr<const Surface> tile) {
    return std::shared_ptr<Brush>(new Brush(Style::pattern, 0, 0, std::move(tile)));
}

std::shared_ptr<Brush> Brush::hollow() {
    return std::shared_ptr<Brush>(new Brush(Style::hollow, 0, 0, nullptr));
}

COLORREF Brush::colour() const {
    return style_ == Style::system ? sys_colour(system_index_) : colour_;
}

LOGBRUSH Brush::describe() const {
    switch (style_) {
    case Style::hollow: return LOGBRUSH{BS_NULL, 0, 0};
    case Style::pattern: return LOGBRUSH{BS_PATTERN, 0, 0};
    // Solid and system brushes both land here; a system brush reports its colour as of this call.
    default: return LOGBRUSH{BS_SOLID, colour(), 0};
    }
}

} // namespace platform::gdi
