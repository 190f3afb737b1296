// A bitmap object: owns a surface. Device-dependent bitmaps are monochrome or in the screen
// format; DIB sections keep the layout they were created with and expose their memory.
#pragma once

#include <memory>

#include <platform/win32/gdi.h>

#include "gdi/object.h"
#include "gdi/surface.h"

namespace platform::gdi {

class Bitmap final : public GdiObject {
public:
    Bitmap(std::shared_ptr<Surface> surface, bool dib_section)
        : surface_(std::move(surface)), dib_section_(dib_section) {}

    DWORD type() const override { return OBJ_BITMAP; }
    Surface& surface() const { return *surface_; }
    const std::shared_ptr<Surface>& shared_surface() const { return surface_; }
    bool is_dib_section() const { return dib_section_; }

private:
    std::shared_ptr<Surface> surface_;
    bool dib_section_;
};

} // namespace platform::gdi
