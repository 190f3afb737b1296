// Sizes of the images a STATIC control shows.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

// The icon's own size; 0 x 0 for a bad handle.
SIZE icon_size(HICON icon);
// The bitmap's size; 0 x 0 for a bad handle.
SIZE bitmap_size(HBITMAP bitmap);

} // namespace platform::user
