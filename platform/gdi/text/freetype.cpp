#include "gdi/text/freetype.h"

namespace platform::gdi::text {

FreeType& freetype() {
    // Never torn down: threads and exit-time code may still be drawing text.
    static FreeType* instance = [] {
        auto* ft = new FreeType;
        if (FT_Init_FreeType(&ft->library) != 0) ft->library = nullptr;
        return ft;
    }();
    return *instance;
}

} // namespace platform::gdi::text
