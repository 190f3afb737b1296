// The directory of an RT_GROUP_ICON or RT_GROUP_CURSOR resource, and the choice of the image
// that suits a requested size.
#pragma once

#include <platform/win32/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::user::resources {

struct GroupImage {
    int width;
    int height;
    int bits;
    WORD id;  // of the RT_ICON or RT_CURSOR resource
};

// Entries are 14 bytes each after a 6-byte header (reserved 0, type 1 or 2, count). A cursor
// entry's height counts colour and mask rows, so it is halved here. nullopt when the header is
// not that of the wanted kind or the entries run past the data.
std::optional<std::vector<GroupImage>> read_group(std::span<const std::uint8_t> directory, bool icon);

// Nearest in size, larger images winning ties; then the deepest colour not beyond the
// wanted depth (1 with LR_MONOCHROME, else 32). A size of 0 means the system size, 32.
const GroupImage& best_image(const std::vector<GroupImage>& images, int cx, int cy, UINT flags);

} // namespace platform::user::resources
