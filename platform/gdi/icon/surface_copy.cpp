/*
 * Builds new surfaces from the pixels of existing ones. The converting copies share one loop,
 * which stops at the smaller of the two sizes and asks a callback for each value; the duplicate
 * keeps the layout and copies whole rows. A failed allocation passes through as null.
 */
#include "gdi/icon/surface_copy.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

namespace {

constexpr Rgb white = 0xFFFFFF;

template <class Value>
std::shared_ptr<Surface> copy_into(std::shared_ptr<Surface> out, const Surface& source,
                                   Value value) {
    if (!out) return nullptr;
    const int w = std::min(out->width(), source.width());
    const int h = std::min(out->height(), source.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out->set_value(x, y, value(x, y));
    return out;
}

} // namespace

std::shared_ptr<Surface> monochrome_copy(const Surface& source, int width, int height) {
    return copy_into(Surface::monochrome(width, height), source, [&](int x, int y) {
        // A monochrome source gives its stored bits unchanged. In a colour source just exact white
        // counts: 0xFFFFFE already gives 0.
        if (source.is_monochrome()) return source.value(x, y);
        return source.pixel(x, y) == white ? 1u : 0u;
    });
}

std::shared_ptr<Surface> screen_copy(const Surface& source, int width, int height) {
    return copy_into(Surface::screen_format(width, height), source,
                     [&](int x, int y) { return source.pixel(x, y); });
}

std::shared_ptr<Surface> duplicate(const Surface& source) {
    auto out = source.is_monochrome() ? Surface::monochrome(source.width(), source.height())
                                      : Surface::screen_format(source.width(), source.height());
    if (!out) return nullptr;
    // The shorter stride bounds the copy, in case the two surfaces pad their rows differently.
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(out->row(y), source.row(y), std::min(out->stride(), source.stride()));
    return out;
}

} // namespace platform::gdi
