// The layer's cursors as SDL cursors, made on the event thread and kept for reuse: system
// cursors by their IDC_* number, images (magnified with the screen) by their pixels.
#pragma once

#include <SDL2/SDL_mouse.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "backend/backend.h"
#include "backend/image.h"

namespace platform::backend {

// A cursor the layer asked for, copied out of the caller's buffers.
struct CursorRequest {
    UINT system_id = 0;
    Image image;
    std::vector<std::uint8_t> alpha;  // one byte a pixel; empty means opaque
    POINT hot_spot{};

    static CursorRequest from(const CursorImage& cursor);
    bool operator==(const CursorRequest& other) const;
};

// The SDL system cursor for an IDC_* number; the arrow for numbers it does not know.
SDL_SystemCursor system_cursor_for(UINT system_id);

class CursorCache {
public:
    CursorCache() = default;
    ~CursorCache();
    CursorCache(const CursorCache&) = delete;
    CursorCache& operator=(const CursorCache&) = delete;

    // Shows the cursor; an image SDL cannot make falls back to the arrow. Event thread only.
    void show(const CursorRequest& request, int scale);

private:
    SDL_Cursor* make(const CursorRequest& request, int scale);

    std::map<SDL_SystemCursor, SDL_Cursor*> system_;
    // Image cursors, the most recent last; few programs use more than a handful.
    std::vector<std::pair<CursorRequest, SDL_Cursor*>> images_;
    std::optional<CursorRequest> shown_;
};

} // namespace platform::backend
