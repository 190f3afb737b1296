/*
 * Compares the X input focus before and after SDL maps a window; if it moved, sets it back and
 * removes the focus events from Xlib's queue. Hiding reads the focus first and passes it on
 * afterwards. For a window that is not on X11, only SDL's show or hide call runs.
 */
#include "backend/sdl/x11_focus.h"

#include <SDL2/SDL_syswm.h>

#include <optional>

namespace platform::backend {

namespace {

struct X11Window {
    Display* display;
    ::Window window;
};

std::optional<X11Window> x11_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know which layout of the struct the caller was compiled with.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

struct Focus {
    ::Window window = 0;
    int revert_to = RevertToParent;
};

Focus focus_of(Display* display) {
    Focus focus;
    XGetInputFocus(display, &focus.window, &focus.revert_to);
    return focus;
}

struct FocusMove {
    ::Window from;
    ::Window to;
};

Bool is_event_of_move(Display*, XEvent* event, XPointer data) {
    const auto* move = reinterpret_cast<const FocusMove*>(data);
    if (event->type != FocusIn && event->type != FocusOut) return False;
    return event->xfocus.window == move->from || event->xfocus.window == move->to ? True : False;
}

} // namespace

void show_sdl_window(SDL_Window* window, bool activate) {
    const auto x11 = activate ? std::nullopt : x11_window_of(window);
    if (!x11) {
        SDL_ShowWindow(window);
        return;
    }
    const Focus before = focus_of(x11->display);
    SDL_ShowWindow(window);
    const Focus after = focus_of(x11->display);
    if (after.window == before.window) return;
    XSetInputFocus(x11->display, before.window, before.revert_to, CurrentTime);
    // Once the server has answered, every focus event of both moves is in Xlib's queue.
    XSync(x11->display, False);
    FocusMove move{before.window, after.window};
    XEvent event;
    // Each call removes one matching event, so this runs until none is left; events of other
    // windows or types stay queued.
    while (XCheckIfEvent(x11->display, &event, &is_event_of_move, reinterpret_cast<XPointer>(&move))) {
    }
}

void hide_sdl_window(SDL_Window* window, SDL_Window* heir) {
    const auto x11 = x11_window_of(window);
    // Must be read before hiding: once the window is unmapped the server has already reverted its
    // focus.
    const bool focused = x11 && focus_of(x11->display).window == x11->window;
    SDL_HideWindow(window);
    if (focused && heir) SDL_SetWindowInputFocus(heir);
}

} // namespace platform::backend
