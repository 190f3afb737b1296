/*
 * Keeps the current cursor and a table of shared system cursors, and tells the backend what to
 * draw. A system cursor is created on first request and remembered in both directions, by number
 * and by handle. Setting a cursor looks the handle up there first and sends only the number if it
 * is found; otherwise the icon's pixels are converted and sent. One mutex guards the tables and
 * the current handle.
 */
#include "user/input/cursors.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

#include "backend/backend.h"
#include "gdi/icon/icon_object.h"
#include "user/layer_lock.h"

namespace platform::user {

namespace {

constexpr UINT system_ids[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                               32644, 32645, 32646, 32648, 32649, 32650, 32651};

// The two maps mirror each other and are filled together under the mutex.
struct Cursors {
    std::mutex mutex;
    std::map<UINT, HCURSOR> by_id;
    std::map<HCURSOR, UINT> ids;
    HCURSOR current = nullptr;
};

// Allocated once and not deleted, so it can still be used while other static objects are being
// destroyed at exit.
Cursors& cursors() {
    static auto* state = new Cursors;
    return *state;
}

// A transparent 32x32 image: mask all set, colour black.
HCURSOR make_placeholder() {
    auto mask = gdi::Surface::monochrome(32, 32);
    auto colour = gdi::Surface::screen_format(32, 32);
    if (!mask || !colour) return nullptr;
    std::fill(mask->memory(), mask->memory() + mask->size_bytes(), std::uint8_t{0xFF});
    gdi::Icon::Parts parts{std::move(mask), std::move(colour), {}};
    return gdi::insert_icon(std::make_shared<gdi::Icon>(std::move(parts), false, POINT{0, 0}, true));
}

// An image cursor as the backend takes it: colour where the mask is clear, transparent where
// the mask is set over black, black for the inverting pixels.
void show_image(const gdi::Icon& icon) {
    const int w = icon.width();
    const int h = icon.height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<std::uint8_t> alpha(pixels.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            if (icon.has_alpha()) {
                // Splits the packed value: 0x80112233 gives colour 0x112233 and alpha 0x80. The
                // mask is not consulted for such an icon.
                pixels[i] = icon.argb(x, y) & 0xFFFFFF;
                alpha[i] = static_cast<std::uint8_t>(icon.argb(x, y) >> 24);
                continue;
            }
            const bool masked = icon.and_value(x, y) != 0;
            const gdi::Rgb colour = icon.xor_value(x, y);
            pixels[i] = masked ? 0 : colour;
            alpha[i] = masked && colour == 0 ? 0 : 255;
        }
    }
    backend::CursorImage image;
    // The view points into the local vector, with rows of w * 4 bytes, so it holds only until this
    // function returns.
    image.pixels = backend::PixelView{reinterpret_cast<const std::uint8_t*>(pixels.data()), w, h,
                                      static_cast<std::size_t>(w) * 4};
    image.alpha = alpha;
    image.hot_spot = icon.hot_spot();
    backend::backend().set_cursor(image);
}

} // namespace

HCURSOR system_cursor(LPCSTR name) {
    // The name must be a number in pointer form; a pointer to text is refused before it is turned
    // into an id.
    if (!IS_INTRESOURCE(name)) return nullptr;
    const auto id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    if (std::find(std::begin(system_ids), std::end(system_ids), id) == std::end(system_ids)) return nullptr;
    Cursors& c = cursors();
    // Held from lookup to insertion, so two threads asking for the same id get one cursor. A
    // failed creation stores nothing, and the next call tries again.
    LayerLock lock(c.mutex);
    if (const auto it = c.by_id.find(id); it != c.by_id.end()) return it->second;
    const HCURSOR cursor = make_placeholder();
    if (!cursor) return nullptr;
    c.by_id[id] = cursor;
    c.ids[cursor] = id;
    return cursor;
}

UINT system_cursor_id(HCURSOR cursor) {
    Cursors& c = cursors();
    LayerLock lock(c.mutex);
    const auto it = c.ids.find(cursor);
    return it == c.ids.end() ? 0 : it->second;
}

} // namespace platform::user

namespace user = platform::user;

HCURSOR SetCursor(HCURSOR cursor) {
    user::Cursors& c = user::cursors();
    HCURSOR previous;
    {
        // Released before system_cursor_id, which locks the same mutex. Setting the current cursor
        // again returns here without reaching the backend.
        user::LayerLock lock(c.mutex);
        previous = c.current;
        if (previous == cursor) return previous;
        c.current = cursor;
    }
    // Checked before the icon path, because a system cursor is also an icon, but a fully
    // transparent one.
    if (const UINT id = user::system_cursor_id(cursor)) {
        platform::backend::CursorImage image;
        image.system_id = id;
        platform::backend::backend().set_cursor(image);
    } else if (const auto icon = platform::gdi::icon_from(static_cast<HICON>(cursor))) {
        user::show_image(*icon);
    }
    return previous;
}

HCURSOR GetCursor() {
    user::Cursors& c = user::cursors();
    user::LayerLock lock(c.mutex);
    return c.current;
}
