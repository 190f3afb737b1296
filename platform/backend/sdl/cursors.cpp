/*
 * Turns cursor requests into SDL cursors and puts them on screen. A request is first copied out of
 * the caller's buffers, as an image with optional alpha or as a system number. Showing it skips a
 * repeat of the last request, then looks for a cached cursor, makes one if needed, and falls back
 * to a system cursor when there is no image or it cannot be made. The cache owns the cursors it
 * keeps and frees them on eviction or at its own end.
 */
#include "backend/sdl/cursors.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>

#include "backend/rect_math.h"
#include "backend/sdl/scale.h"

namespace platform::backend {

namespace {

struct SystemCursor {
    UINT id;  // IDC_*
    SDL_SystemCursor cursor;
};

constexpr SystemCursor system_cursors[] = {
    {32512, SDL_SYSTEM_CURSOR_ARROW},      // IDC_ARROW
    {32513, SDL_SYSTEM_CURSOR_IBEAM},      // IDC_IBEAM
    {32514, SDL_SYSTEM_CURSOR_WAIT},       // IDC_WAIT
    {32515, SDL_SYSTEM_CURSOR_CROSSHAIR},  // IDC_CROSS
    {32516, SDL_SYSTEM_CURSOR_ARROW},      // IDC_UPARROW
    {32640, SDL_SYSTEM_CURSOR_SIZEALL},    // IDC_SIZE
    {32641, SDL_SYSTEM_CURSOR_ARROW},      // IDC_ICON
    {32642, SDL_SYSTEM_CURSOR_SIZENWSE},   // IDC_SIZENWSE
    {32643, SDL_SYSTEM_CURSOR_SIZENESW},   // IDC_SIZENESW
    {32644, SDL_SYSTEM_CURSOR_SIZEWE},     // IDC_SIZEWE
    {32645, SDL_SYSTEM_CURSOR_SIZENS},     // IDC_SIZENS
    {32646, SDL_SYSTEM_CURSOR_SIZEALL},    // IDC_SIZEALL
    {32648, SDL_SYSTEM_CURSOR_NO},         // IDC_NO
    {32649, SDL_SYSTEM_CURSOR_HAND},       // IDC_HAND
    {32650, SDL_SYSTEM_CURSOR_WAITARROW},  // IDC_APPSTARTING
    {32651, SDL_SYSTEM_CURSOR_ARROW},      // IDC_HELP
};

constexpr std::size_t max_image_cursors = 16;

} // namespace

CursorRequest CursorRequest::from(const CursorImage& cursor) {
    CursorRequest request;
    request.hot_spot = cursor.hot_spot;
    const PixelView& pixels = cursor.pixels;
    // Without usable pixels the request is for a system cursor. With them system_id stays 0, which
    // matches no table row, so an image that cannot be made ends up as the arrow.
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) {
        request.system_id = cursor.system_id;
        return request;
    }
    request.image = Image(std::min(pixels.width, 256), std::min(pixels.height, 256));
    copy_area(pixels, bounds_of(request.image.width, request.image.height),
              writable(request.image));
    const auto count = request.image.pixels.size();
    // Alpha that does not cover the whole source is dropped, which leaves the cursor opaque. Rows
    // are copied one by one because the image may have been cut: for a source 300 wide, row 1
    // starts at 300 there but at 256 here.
    if (cursor.alpha.size() >= static_cast<std::size_t>(pixels.width) * pixels.height) {
        request.alpha.resize(count);
        for (int y = 0; y < request.image.height; ++y)
            std::copy_n(
                cursor.alpha.begin() + static_cast<std::ptrdiff_t>(y) * pixels.width,
                request.image.width,
                request.alpha.begin() + static_cast<std::ptrdiff_t>(y) * request.image.width);
    }
    return request;
}

bool CursorRequest::operator==(const CursorRequest& other) const {
    return system_id == other.system_id && image.width == other.image.width &&
           image.height == other.image.height && image.pixels == other.image.pixels &&
           alpha == other.alpha && hot_spot.x == other.hot_spot.x && hot_spot.y == other.hot_spot.y;
}

SDL_SystemCursor system_cursor_for(UINT system_id) {
    for (const SystemCursor& c : system_cursors)
        if (c.id == system_id) return c.cursor;
    return SDL_SYSTEM_CURSOR_ARROW;
}

CursorCache::~CursorCache() {
    for (auto& [id, cursor] : system_) SDL_FreeCursor(cursor);
    for (auto& [request, cursor] : images_) SDL_FreeCursor(cursor);
}

SDL_Cursor* CursorCache::make(const CursorRequest& request, int scale) {
    const Image& image = request.image;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, image.width * scale, image.height * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // The alpha goes in after magnifying: magnify only ORs constant bits.
    Image with_alpha = image;
    for (std::size_t i = 0; i < with_alpha.pixels.size(); ++i) {
        const std::uint32_t alpha = request.alpha.empty() ? 0xFF : request.alpha[i];
        // Replaces the top byte: 0x00112233 with alpha 0x80 becomes 0x80112233.
        with_alpha.pixels[i] = (with_alpha.pixels[i] & 0xFFFFFFu) | alpha << 24;
    }
    magnify(with_alpha.view(), bounds_of(image.width, image.height), scale,
            MutablePixelView{static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h,
                             static_cast<std::size_t>(surface->pitch)},
            0);
    SDL_Cursor* cursor =
        SDL_CreateColorCursor(surface, request.hot_spot.x * scale, request.hot_spot.y * scale);
    SDL_FreeSurface(surface);
    return cursor;
}

void CursorCache::show(const CursorRequest& request, int scale) {
    // Neither this test nor the cache lookup looks at the scale, so one cache has to be used with
    // one scale throughout.
    if (shown_ && *shown_ == request) return;
    SDL_Cursor* cursor = nullptr;
    if (!request.image.pixels.empty()) {
        const auto it = std::find_if(images_.begin(), images_.end(),
                                     [&](const auto& entry) { return entry.first == request; });
        if (it != images_.end()) {
            cursor = it->second;
        } else if ((cursor = make(request, scale))) {
            // Freeing the one on screen is safe: SDL falls back to its default until the
            // new cursor is set below.
            if (images_.size() == max_image_cursors) {
                // A hit does not move its entry, so the front is the cursor made longest ago. The
                // new one already exists here, so a failed make evicts nothing.
                SDL_FreeCursor(images_.front().second);
                images_.erase(images_.begin());
            }
            images_.emplace_back(request, cursor);
        }
    }
    if (!cursor) {
        const SDL_SystemCursor id = system_cursor_for(request.system_id);
        auto& slot = system_[id];
        // A cursor asked for the first time has a null slot. If SDL cannot make it the slot stays
        // null, and a later request for it tries again.
        if (!slot) slot = SDL_CreateSystemCursor(id);
        cursor = slot;
    }
    if (cursor) SDL_SetCursor(cursor);
    // Remembered even when no cursor could be made, so the same request is not tried again until a
    // different one has come between.
    shown_ = request;
}

} // namespace platform::backend
