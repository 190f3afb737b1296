// The device context: what a drawing call draws into and with.
//
// Coordinates. A drawing call's coordinates are logical; logical + viewport origin = device
// coordinates (for a window DC: the client area's coordinates); device + origin = surface
// coordinates (pixels of the target surface). Memory and screen DCs have origin (0, 0).
//
// Target. A memory DC draws into the bitmap selected into it (a fresh one holds the shared 1x1
// monochrome stock bitmap). Any DC can instead be given a target surface that is not a
// selected bitmap: a window's DC draws into its top-level window's surface, with the origin at
// the client area's place in that surface.
//
// Clipping. Drawing reaches the pixels that are inside the target surface, inside the visible
// region (surface coordinates, set by the window layer: the visible part of the window; none
// means the whole surface) and inside the DC's own clip region (device coordinates, from
// SelectClipRgn / IntersectClipRect; none means no limit). clip_rects() is that intersection.
//
// Every member is used under the drawing lock (gdi/lock.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <platform/win32/gdi.h>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/font_object.h"
#include "gdi/object.h"
#include "gdi/pen.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace platform::gdi {

class DeviceContext final : public kernel::Object {
public:
    enum class Kind { memory, screen, window };

    // The DC's attributes, as a new DC has them.
    struct Attributes {
        COLORREF text_colour = 0x000000;
        COLORREF bk_colour = 0xFFFFFF;
        int bk_mode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int stretch_mode = BLACKONWHITE;
        POINT brush_origin{0, 0};
        POINT position{0, 0};
        POINT viewport{0, 0};
    };

    // A memory DC holds the default bitmap; screen and window DCs get a target.
    explicit DeviceContext(Kind kind);
    ~DeviceContext() override;

    Kind kind() const { return kind_; }
    Attributes attributes;

    // --- What the window layer sets -------------------------------------------------------
    void set_target(std::shared_ptr<Surface> surface);
    void set_origin(POINT origin);
    void set_visible_region(std::optional<Region> visible);
    POINT origin() const { return origin_; }
    // Set by whoever created the DC through GetDC, so ReleaseDC knows it.
    HWND window = nullptr;

    // --- Selected objects -------------------------------------------------------------------
    // Selects a bitmap, brush, pen or font; returns the previous object's handle, or null when
    // the object cannot be selected (a bitmap already in another DC, a bitmap into a DC that
    // has a target). Regions go through set_clip.
    HGDIOBJ select(HGDIOBJ handle, const std::shared_ptr<GdiObject>& object);
    HGDIOBJ selected_handle(DWORD type) const;
    Bitmap* bitmap() const { return bitmap_.object.get(); }
    const Brush& brush() const { return *brush_.object; }
    const Pen& pen() const { return *pen_.object; }
    const Font& font() const { return *font_.object; }

    // --- Clipping -----------------------------------------------------------------------------
    // The DC's own clip region in device coordinates; nullopt removes it.
    void set_clip(std::optional<Region> clip);
    const std::optional<Region>& clip() const { return clip_; }

    // --- Drawing --------------------------------------------------------------------------------
    // The surface drawing goes to: the target, else the selected bitmap's surface.
    Surface* surface() const;
    // Logical + viewport + origin.
    POINT offset() const;
    POINT to_surface(int x, int y) const { return POINT{x + offset().x, y + offset().y}; }
    // The drawable pixels in surface coordinates: disjoint rectangles, possibly none.
    const std::vector<RECT>& clip_rects() const;
    bool visible(int surface_x, int surface_y) const;
    // The bounds of the drawable pixels in logical coordinates (empty if there are none).
    RECT visible_bounds() const;
    // Calls fn(RECT) with each drawable piece of a logical rectangle, in surface coordinates.
    template <class Fn>
    void for_each_visible(const RECT& logical, Fn&& fn) const {
        const POINT o = offset();
        for (const RECT& c : clip_rects()) {
            RECT piece{std::max(logical.left + o.x, c.left), std::max(logical.top + o.y, c.top),
                       std::min(logical.right + o.x, c.right),
                       std::min(logical.bottom + o.y, c.bottom)};
            if (piece.left < piece.right && piece.top < piece.bottom) fn(piece);
        }
    }
    // One pixel at logical (x, y) if visible: set to a colour, or blended over what is there
    // with coverage 0..255 (on indexed and monochrome surfaces coverage >= 128 sets it).
    void put_pixel(int x, int y, COLORREF colour);
    void blend_pixel(int x, int y, COLORREF colour, std::uint8_t coverage);

    // --- SaveDC / RestoreDC -----------------------------------------------------------------
    int save();
    bool restore(int saved);

private:
    template <class T>
    struct Slot {
        HGDIOBJ handle = nullptr;
        std::shared_ptr<T> object;
    };
    struct Saved {
        Attributes attributes;
        Slot<Bitmap> bitmap;
        Slot<Brush> brush;
        Slot<Pen> pen;
        Slot<Font> font;
        std::optional<Region> clip;
    };

    template <class T>
    HGDIOBJ replace(Slot<T>& slot, HGDIOBJ handle, std::shared_ptr<T> object);
    void invalidate_clip() { clip_valid_ = false; }

    const Kind kind_;
    Slot<Bitmap> bitmap_;
    Slot<Brush> brush_;
    Slot<Pen> pen_;
    Slot<Font> font_;
    std::shared_ptr<Surface> target_;
    POINT origin_{0, 0};
    std::optional<Region> visible_;
    std::optional<Region> clip_;
    std::vector<Saved> saved_;

    mutable bool clip_valid_ = false;
    mutable std::vector<RECT> clip_rects_;
};

// Creates a DC and registers it in the GDI handle table.
HDC create_dc(DeviceContext::Kind kind);
std::shared_ptr<DeviceContext> dc_from(HDC dc);

// Drops a selected object's share; if DeleteObject came while it was selected, deletes it.
void release_selection(HGDIOBJ handle, GdiObject& object);

} // namespace platform::gdi
