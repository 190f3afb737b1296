// Copies of a bitmap's pixels in the two layouts icons keep.
#pragma once

#include "gdi/surface.h"

#include <memory>

namespace platform::gdi {

// The top-left width x height pixels of `source`; pixels beyond the source are black (0).
// Colour sources become monochrome by the platform's rule with a white background: white
// gives 1, every other colour 0. Null when memory runs out.
std::shared_ptr<Surface> monochrome_copy(const Surface& source, int width, int height);
std::shared_ptr<Surface> screen_copy(const Surface& source, int width, int height);

// An exact copy of a monochrome or screen-format surface.
std::shared_ptr<Surface> duplicate(const Surface& source);

} // namespace platform::gdi
