/*
 * Builds icon objects from decoded pixels or ready-made surfaces, answers their per-pixel AND and
 * XOR values, and keeps them in a handle table of their own.
 */
#include "gdi/icon/icon_object.h"

namespace platform::gdi {

namespace {

constexpr Rgb white = 0xFFFFFF;

bool mask_bit(const Surface& mask, int x, int y) { return mask.value(x, y) != 0; }

} // namespace

// The mask must not be null, as the size is read from it. Members initialise in declaration order,
// so parts_ must stay ahead of the sizes and those ahead of hot_spot_.
Icon::Icon(Parts parts, bool is_icon, POINT hot_spot, bool shared)
    : parts_(std::move(parts)), width_(parts_.mask->width()),
      height_(parts_.colour ? parts_.mask->height() : parts_.mask->height() / 2),
      is_icon_(is_icon), hot_spot_(is_icon ? POINT{width_ / 2, height_ / 2} : hot_spot),
      shared_(shared) {}

Rgb Icon::and_value(int x, int y) const { return mask_bit(*parts_.mask, x, y) ? white : 0; }

Rgb Icon::xor_value(int x, int y) const {
    if (parts_.colour) return parts_.colour->pixel(x, y);
    // In a monochrome icon the XOR rows follow the AND rows: with height 32, row 5 is read from
    // row 37.
    return mask_bit(*parts_.mask, x, y + height_) ? white : 0;
}

std::shared_ptr<Icon> Icon::copy() const {
    // The surfaces are shared through their pointers, while the alpha vector is duplicated.
    return std::make_shared<Icon>(parts_, is_icon_, hot_spot_, false);
}

kernel::HandleTable& icon_handles() {
    // Never deleted, so the table remains usable while other static objects are destroyed at exit.
    static auto* table = new kernel::HandleTable(12);
    return *table;
}

std::shared_ptr<Icon> icon_from(HICON icon) { return icon_handles().get<Icon>(icon); }

HICON insert_icon(std::shared_ptr<Icon> icon) {
    return static_cast<HICON>(icon_handles().insert(std::move(icon)));
}

HICON create_icon(const IconImage& image, bool shared) {
    auto mask = Surface::monochrome(image.width, image.height);
    auto colour = Surface::screen_format(image.width, image.height);
    if (!mask || !colour) return nullptr;
    Icon::Parts parts;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = image.pixel(x, y);
            const bool transparent =
                image.has_alpha ? (argb >> 24) < 128 : image.transparent(x, y);
            // With alpha, 127 counts as transparent and 128 as opaque.
            mask->set_value(x, y, transparent ? 1 : 0);
            // With alpha, the file's AND mask is not used and hidden pixels must be black, or
            // the XOR step would invert what lies under them.
            colour->set_value(x, y, image.has_alpha && transparent ? 0 : argb & 0xFFFFFFu);
        }
    }
    if (image.has_alpha) parts.alpha = image.pixels;
    parts.mask = std::move(mask);
    parts.colour = std::move(colour);
    return insert_icon(std::make_shared<Icon>(std::move(parts), !image.cursor,
                                              POINT{image.hot_x, image.hot_y}, shared));
}

} // namespace platform::gdi
