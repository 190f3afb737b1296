// An icon or cursor object: an AND mask and an XOR colour image, immutable once made, so
// copies share the pixels and drawing needs no lock of its own. HICON and HCURSOR handles
// name them in their own table (tag 12), apart from the GDI objects.
#pragma once

#include "gdi/icon/icon_image.h"
#include "gdi/surface.h"
#include "kernel/handle_table.h"

#include <platform/win32/types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

class Icon final : public kernel::Object {
public:
    // A colour icon: a monochrome mask and a screen-format colour image of the same size.
    // A monochrome icon: colour is null and the mask is twice as high (AND rows, XOR rows).
    // `alpha` holds 0xAARRGGBB pixels (straight alpha) for images with an alpha channel,
    // which are blended instead of masked.
    struct Parts {
        std::shared_ptr<const Surface> mask;
        std::shared_ptr<const Surface> colour;
        std::vector<std::uint32_t> alpha;
    };

    Icon(Parts parts, bool is_icon, POINT hot_spot, bool shared);

    int width() const { return width_; }
    int height() const { return height_; }
    bool is_icon() const { return is_icon_; }
    bool is_shared() const { return shared_; }
    POINT hot_spot() const { return hot_spot_; }
    const Surface& mask() const { return *parts_.mask; }
    const Surface* colour() const { return parts_.colour.get(); }
    bool has_alpha() const { return !parts_.alpha.empty(); }
    std::uint32_t argb(int x, int y) const {
        return parts_.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)];
    }

    // Per-pixel AND and XOR values (0x00RRGGBB) of pixel (x, y).
    Rgb and_value(int x, int y) const;
    Rgb xor_value(int x, int y) const;

    // A new object with the same pixels (CopyIcon), never shared.
    std::shared_ptr<Icon> copy() const;

private:
    Parts parts_;
    int width_;
    int height_;
    bool is_icon_;
    POINT hot_spot_;
    bool shared_;
};

// The table of icons and cursors; lives until the process ends.
kernel::HandleTable& icon_handles();
std::shared_ptr<Icon> icon_from(HICON icon);
// Registers an icon; null when the table is full.
HICON insert_icon(std::shared_ptr<Icon> icon);

// An icon (or, for cursor images, a cursor) made from decoded pixels. Images with alpha get
// a mask of the pixels at least half opaque and black colour elsewhere, so the AND / XOR
// pair alone (what GetIconInfo returns) still looks right. Shared icons (LoadIcon,
// LR_SHARED) survive DestroyIcon. Null when memory runs out or the table is full.
HICON create_icon(const IconImage& image, bool shared = false);

} // namespace platform::gdi
