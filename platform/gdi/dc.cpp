/*
 * Keeps the state of a device context and turns it into clipped pixel writes. Selected objects sit
 * in slots that count selections, so an object deleted while in use stays in the handle table
 * until its last slot lets go. The drawable area is computed on demand and cached; a change to the
 * target, origin, bitmap or either region must invalidate it. Pixel calls translate to surface
 * coordinates and test that area before they touch the surface.
 */
#include "gdi/dc.h"

#include <algorithm>
#include <utility>

#include "gdi/stock.h"

namespace platform::gdi {

namespace {

template <class T>
std::shared_ptr<T> stock_as(int index) {
    return std::static_pointer_cast<T>(stock(index).object);
}

void add_selection(GdiObject& object) { ++object.selections; }

std::uint8_t channel(COLORREF c, int shift) {
    return static_cast<std::uint8_t>((c >> shift) & 0xFF);
}

} // namespace

void release_selection(HGDIOBJ handle, GdiObject& object) {
    // The handle goes only when both hold: no slot uses the object any more and a delete was asked
    // for meanwhile.
    if (--object.selections == 0 && object.delete_pending) handles().remove(handle);
}

DeviceContext::DeviceContext(Kind kind) : kind_(kind) {
    replace(brush_, stock(WHITE_BRUSH).handle, stock_as<Brush>(WHITE_BRUSH));
    replace(pen_, stock(BLACK_PEN).handle, stock_as<Pen>(BLACK_PEN));
    replace(font_, stock(SYSTEM_FONT).handle, stock_as<Font>(SYSTEM_FONT));
    if (kind == Kind::memory) {
        const StockEntry bitmap = default_bitmap();
        replace(bitmap_, bitmap.handle, std::static_pointer_cast<Bitmap>(bitmap.object));
    }
}

DeviceContext::~DeviceContext() {
    // Whatever the saved states hold is not selected; only the live slots count.
    if (bitmap_.object) release_selection(bitmap_.handle, *bitmap_.object);
    // The constructor fills these three slots for every kind of DC, so unlike the bitmap they need
    // no null test.
    release_selection(brush_.handle, *brush_.object);
    release_selection(pen_.handle, *pen_.object);
    release_selection(font_.handle, *font_.object);
}

template <class T>
HGDIOBJ DeviceContext::replace(Slot<T>& slot, HGDIOBJ handle, std::shared_ptr<T> object) {
    HGDIOBJ previous = slot.handle;
    // The new object is counted before the old one is released. If both are the same object, its
    // count goes 1, 2, 1 and never reaches 0, which could delete it while selected.
    add_selection(*object);
    // The local pointer keeps the old object alive through the release below.
    std::shared_ptr<T> old = std::exchange(slot.object, std::move(object));
    slot.handle = handle;
    if (old) release_selection(previous, *old);
    return previous;
}

HGDIOBJ DeviceContext::select(HGDIOBJ handle, const std::shared_ptr<GdiObject>& object) {
    switch (object->type()) {
    case OBJ_BITMAP: {
        auto bitmap = std::static_pointer_cast<Bitmap>(object);
        if (kind_ != Kind::memory) return nullptr;
        // A bitmap belongs to one DC at a time. Stock bitmaps are exempt because DCs share them,
        // and reselecting the one already held here is allowed.
        if (bitmap->selections > 0 && !bitmap->stock && bitmap_.object != bitmap) return nullptr;
        // The cached rectangles were cut to the old bitmap's bounds.
        invalidate_clip();
        return replace(bitmap_, handle, std::move(bitmap));
    }
    case OBJ_BRUSH: return replace(brush_, handle, std::static_pointer_cast<Brush>(object));
    case OBJ_PEN: return replace(pen_, handle, std::static_pointer_cast<Pen>(object));
    case OBJ_FONT: return replace(font_, handle, std::static_pointer_cast<Font>(object));
    default: return nullptr;
    }
}

HGDIOBJ DeviceContext::selected_handle(DWORD type) const {
    switch (type) {
    case OBJ_BITMAP: return bitmap_.handle;
    case OBJ_BRUSH: return brush_.handle;
    case OBJ_PEN: return pen_.handle;
    case OBJ_FONT: return font_.handle;
    default: return nullptr;
    }
}

void DeviceContext::set_target(std::shared_ptr<Surface> surface) {
    target_ = std::move(surface);
    invalidate_clip();
}

void DeviceContext::set_origin(POINT origin) {
    origin_ = origin;
    invalidate_clip();
}

void DeviceContext::set_visible_region(std::optional<Region> visible) {
    visible_ = std::move(visible);
    invalidate_clip();
}

void DeviceContext::set_clip(std::optional<Region> clip) {
    clip_ = std::move(clip);
    invalidate_clip();
}

Surface* DeviceContext::surface() const {
    if (target_) return target_.get();
    return bitmap_.object ? &bitmap_.object->surface() : nullptr;
}

POINT DeviceContext::offset() const {
    return POINT{attributes.viewport.x + origin_.x, attributes.viewport.y + origin_.y};
}

const std::vector<RECT>& DeviceContext::clip_rects() const {
    // Callers get a reference to the cache, so its contents change when a later call rebuilds it.
    if (clip_valid_) return clip_rects_;
    clip_rects_.clear();
    if (const Surface* s = surface()) {
        Region area(s->bounds());
        if (visible_) area &= *visible_;
        if (clip_) {
            Region clip = *clip_;
            // The clip region is in device coordinates, so it moves by the origin alone, without
            // the viewport. With origin x = 100, a clip from 5 to 20 covers surface columns 105 to
            // 119.
            clip.offset(origin_.x, origin_.y);
            area &= clip;
        }
        clip_rects_.assign(area.rects().begin(), area.rects().end());
    }
    // An empty result, as when there is no surface, is cached too.
    clip_valid_ = true;
    return clip_rects_;
}

bool DeviceContext::visible(int surface_x, int surface_y) const {
    const auto& rects = clip_rects();
    return std::any_of(rects.begin(), rects.end(), [&](const RECT& r) {
        // Right and bottom edges are exclusive.
        return r.left <= surface_x && surface_x < r.right && r.top <= surface_y &&
               surface_y < r.bottom;
    });
}

RECT DeviceContext::visible_bounds() const {
    const auto& rects = clip_rects();
    if (rects.empty()) return RECT{0, 0, 0, 0};
    const RECT box = bounds_of(rects);
    const POINT o = offset();
    return RECT{box.left - o.x, box.top - o.y, box.right - o.x, box.bottom - o.y};
}

void DeviceContext::put_pixel(int x, int y, COLORREF colour) {
    const POINT p = to_surface(x, y);
    // A visible pixel also proves that a surface exists, so the dereference below needs no null
    // test.
    if (!visible(p.x, p.y)) return;
    surface()->set_pixel(p.x, p.y, rgb_of(colour));
}

void DeviceContext::blend_pixel(int x, int y, COLORREF colour, std::uint8_t coverage) {
    const POINT p = to_surface(x, y);
    if (coverage == 0 || !visible(p.x, p.y)) return;
    Surface& s = *surface();
    if (coverage == 255 || s.is_indexed()) {
        // These surfaces are not blended: coverage from 128 up writes the full colour and anything
        // less leaves the pixel alone.
        if (coverage >= 128) s.set_pixel(p.x, p.y, rgb_of(colour));
        return;
    }
    const COLORREF under = colorref_of(s.pixel(p.x, p.y));
    const auto mix = [&](int shift) {
        const int a = channel(colour, shift), b = channel(under, shift);
        // Adding 127 rounds to the nearest value. For colour 10 over 0 at coverage 200, 2127 / 255
        // gives 8, where 2000 / 255 would give 7.
        return static_cast<COLORREF>((a * coverage + b * (255 - coverage) + 127) / 255) << shift;
    };
    s.set_pixel(p.x, p.y, rgb_of(mix(0) | mix(8) | mix(16)));
}

int DeviceContext::save() {
    // The copied slots share ownership but add no selection count. Target, origin and visible
    // region are not saved, so a restore leaves them as they are.
    saved_.push_back(Saved{attributes, bitmap_, brush_, pen_, font_, clip_});
    return static_cast<int>(saved_.size());
}

bool DeviceContext::restore(int saved) {
    // A negative number counts back from the latest save.
    const int depth = static_cast<int>(saved_.size());
    // With three saves, -1 gives level 3 and -3 gives level 1; 0 and -4 both give 0 and are
    // refused.
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth) return false;
    // The state is moved out first because the resize drops this level along with every later one.
    Saved state = std::move(saved_[static_cast<std::size_t>(level - 1)]);
    saved_.resize(static_cast<std::size_t>(level - 1));
    attributes = state.attributes;
    // DCs without a selected bitmap saved an empty slot, which replace cannot take.
    if (state.bitmap.object) replace(bitmap_, state.bitmap.handle, std::move(state.bitmap.object));
    replace(brush_, state.brush.handle, std::move(state.brush.object));
    replace(pen_, state.pen.handle, std::move(state.pen.object));
    replace(font_, state.font.handle, std::move(state.font.object));
    // This also invalidates the cached clip, which the bitmap swap above needs because replace
    // does not do it.
    set_clip(std::move(state.clip));
    return true;
}

HDC create_dc(DeviceContext::Kind kind) {
    return insert_handle<HDC>(std::make_shared<DeviceContext>(kind));
}

std::shared_ptr<DeviceContext> dc_from(HDC dc) { return lookup<DeviceContext>(dc); }

} // namespace platform::gdi
