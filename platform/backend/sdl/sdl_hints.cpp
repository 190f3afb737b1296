#include "backend/sdl/sdl_hints.h"

#include <SDL2/SDL.h>

namespace platform::backend {

// A user's environment variable of the same name wins (SDL's rule for hints of normal
// priority), except for the signal handlers, which the backend owns.
void set_sdl_hints() {
    // The plain shared-memory path: no GPU context for a few dialogs.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A desktop program: the screen saver keeps working and the compositor keeps compositing.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Closing the last window is the layer's business, and so are SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // A click that activates a window is also a click, as on the platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

} // namespace platform::backend
