/*
 * Puts a filter in front of Xlib's process-wide error handler once SDL reports x11 as its driver.
 */
#include "backend/sdl/x11_errors.h"

#include <X11/Xlib.h>

#include <cstring>

#include <SDL2/SDL_video.h>

namespace platform::backend {

namespace {

XErrorHandler previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previous_handler ? previous_handler(display, error) : 0;
}

} // namespace

void tolerate_gone_windows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // A second call would save on_x_error as its own predecessor, and other errors would recurse
    // endlessly.
    if (!driver || std::strcmp(driver, "x11") != 0 || previous_handler) return;
    previous_handler = XSetErrorHandler(&on_x_error);
}

} // namespace platform::backend
