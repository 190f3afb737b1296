/*
 * Reads the directory of an icon or cursor group and picks the image that best fits a wanted size
 * and colour depth. read_group turns the packed entries into a list in directory order, and
 * best_image ranks that list; the lookup functions join the two and return the id of the chosen
 * image.
 */
#include "user/resource/icon_directory.h"

#include "kernel/fail.h"

#include <platform/win32/resource.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace platform::user::resources {
namespace {

constexpr std::size_t header_size = 6, entry_size = 14;
constexpr int system_size = 32;  // SM_CXICON, SM_CXCURSOR

unsigned u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<unsigned>(b[at] | (b[at + 1] << 8));
}

// An entry's depth from planes and bits, or, where the writer left those 0, from its colour
// count.
int depth_of(unsigned planes, unsigned bits, unsigned colours) {
    // Depth is planes times bits, so 1 plane of 24 bits gives 24. If either is 0 the colour count
    // decides, and counts other than 2 and 16 are taken as 8 bits.
    if (planes && bits) return static_cast<int>(planes * bits);
    if (colours == 2) return 1;
    if (colours == 16) return 4;
    return 8;
}

} // namespace

std::optional<std::vector<GroupImage>> read_group(std::span<const std::uint8_t> directory, bool icon) {
    if (directory.size() < header_size || u16(directory, 0) != 0 || u16(directory, 2) != (icon ? 1u : 2u)) {
        return std::nullopt;
    }
    const std::size_t count = u16(directory, 4);
    // Refusing an empty directory matters to best_image, which dereferences the smallest element
    // and so needs at least one image.
    if (count == 0 || directory.size() < header_size + count * entry_size) return std::nullopt;
    std::vector<GroupImage> images;
    for (std::size_t i = 0; i < count; ++i) {
        const auto e = directory.subspan(header_size + i * entry_size, entry_size);
        GroupImage image{};
        if (icon) {
            // The sides are single bytes, which cannot hold 256, so that size is stored as 0.
            image.width = e[0] ? e[0] : 256;
            image.height = e[1] ? e[1] : 256;
            image.bits = depth_of(u16(e, 4), u16(e, 6), e[2]);
        } else {
            image.width = static_cast<int>(u16(e, 0));
            // A 32 by 32 cursor is stored with height 64. Its sides are 16-bit fields, unlike an
            // icon's, and there is no colour count to pass to depth_of.
            image.height = static_cast<int>(u16(e, 2) / 2);
            image.bits = depth_of(u16(e, 4), u16(e, 6), 0);
        }
        image.id = static_cast<WORD>(u16(e, 12));
        images.push_back(image);
    }
    return images;
}

const GroupImage& best_image(const std::vector<GroupImage>& images, int cx, int cy, UINT flags) {
    const int want_w = cx > 0 ? cx : system_size, want_h = cy > 0 ? cy : system_size;
    const int want_bits = (flags & LR_MONOCHROME) ? 1 : 32;
    // Smaller is better in every place of the tuple.
    auto rank = [&](const GroupImage& g) {
        const bool too_deep = g.bits > want_bits;
        // For a wanted 32 by 32, sides of 16 and 48 are both 32 away, and the larger area makes 48
        // win. At equal size, depths of 4 and 8 under LR_MONOCHROME are both too deep, so the
        // shallower 4 is taken.
        return std::make_tuple(std::abs(g.width - want_w) + std::abs(g.height - want_h), -(g.width * g.height),
                               too_deep, too_deep ? g.bits : -g.bits);
    };
    // Equal ranks go to the earlier directory entry. The result refers into `images`, so that
    // vector must outlive it.
    return *std::min_element(images.begin(), images.end(),
                             [&](const GroupImage& a, const GroupImage& b) { return rank(a) < rank(b); });
}

} // namespace platform::user::resources

using platform::user::resources::read_group;

int LookupIconIdFromDirectoryEx(PBYTE directory, BOOL icon, int cx_desired, int cy_desired, UINT flags) {
    if (!directory) return platform::fail<int>(ERROR_INVALID_PARAMETER, 0);
    // Like the platform, trust the caller for the length the header announces.
    const std::size_t count = static_cast<std::size_t>(directory[4] | (directory[5] << 8));
    const auto images = read_group(std::span<const std::uint8_t>(directory, 6 + 14 * count), icon != FALSE);
    if (!images) return platform::fail<int>(ERROR_INVALID_DATA, 0);
    return platform::user::resources::best_image(*images, cx_desired, cy_desired, flags).id;
}

int LookupIconIdFromDirectory(PBYTE directory, BOOL icon) {
    // Sizes of 0 select the 32-pixel default in best_image, with depths up to 32 bits preferred.
    return LookupIconIdFromDirectoryEx(directory, icon, 0, 0, LR_DEFAULTCOLOR);
}
