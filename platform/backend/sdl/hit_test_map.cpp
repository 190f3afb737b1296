#include "backend/sdl/hit_test_map.h"

#include <platform/win32/window.h>

namespace platform::backend {

namespace {

struct HitArea {
    LRESULT hit;
    SDL_HitTestResult result;
};

constexpr HitArea areas[] = {
    {HTCAPTION, SDL_HITTEST_DRAGGABLE},
    {HTLEFT, SDL_HITTEST_RESIZE_LEFT},
    {HTRIGHT, SDL_HITTEST_RESIZE_RIGHT},
    {HTTOP, SDL_HITTEST_RESIZE_TOP},
    {HTBOTTOM, SDL_HITTEST_RESIZE_BOTTOM},
    {HTTOPLEFT, SDL_HITTEST_RESIZE_TOPLEFT},
    {HTTOPRIGHT, SDL_HITTEST_RESIZE_TOPRIGHT},
    {HTBOTTOMLEFT, SDL_HITTEST_RESIZE_BOTTOMLEFT},
    {HTBOTTOMRIGHT, SDL_HITTEST_RESIZE_BOTTOMRIGHT},
};

} // namespace

// Everything else (the client area, the close box, the system menu, borders that do not
// size) is the layer's to handle, so SDL passes the click on.
SDL_HitTestResult hit_test_result(LRESULT hit) {
    for (const HitArea& area : areas)
        if (area.hit == hit) return area.result;
    return SDL_HITTEST_NORMAL;
}

} // namespace platform::backend
