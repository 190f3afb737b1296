// An HRGN: a region object.
#pragma once

#include <platform/win32/gdi.h>

#include "gdi/object.h"
#include "gdi/region.h"

namespace platform::gdi {

class RegionObject final : public GdiObject {
public:
    explicit RegionObject(Region region) : region(std::move(region)) {}
    DWORD type() const override { return OBJ_REGION; }

    Region region;
};

} // namespace platform::gdi
