// The process's one FreeType library. Creating and closing faces goes through its lock; a face
// once open is used under its own font's lock.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace platform::gdi::text {

struct FreeType {
    FT_Library library = nullptr;  // null if FreeType could not start
    std::mutex mutex;
};

FreeType& freetype();

} // namespace platform::gdi::text
