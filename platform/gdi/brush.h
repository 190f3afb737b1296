// A brush: a solid colour, a system colour (which follows SetSysColors), a pattern bitmap, or
// nothing (NULL_BRUSH: fills paint nothing).
#pragma once

#include <memory>

#include <platform/win32/gdi.h>

#include "gdi/object.h"
#include "gdi/surface.h"

namespace platform::gdi {

class Brush final : public GdiObject {
public:
    enum class Style { solid, system, pattern, hollow };

    static std::shared_ptr<Brush> solid(COLORREF colour);
    static std::shared_ptr<Brush> system(int index);
    // The pattern is a private copy of the bitmap's pixels, tiled from the brush origin.
    static std::shared_ptr<Brush> pattern(std::shared_ptr<const Surface> tile);
    static std::shared_ptr<Brush> hollow();

    DWORD type() const override { return OBJ_BRUSH; }
    Style style() const { return style_; }
    bool is_hollow() const { return style_ == Style::hollow; }
    // The colour of a solid or system brush (read at each use for a system brush).
    COLORREF colour() const;
    const Surface* tile() const { return tile_.get(); }
    LOGBRUSH describe() const;

private:
    Brush(Style style, COLORREF colour, int system_index, std::shared_ptr<const Surface> tile)
        : style_(style), colour_(colour), system_index_(system_index), tile_(std::move(tile)) {}

    Style style_;
    COLORREF colour_;
    int system_index_;
    std::shared_ptr<const Surface> tile_;
};

} // namespace platform::gdi
