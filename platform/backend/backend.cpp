// Choosing the process's backend: the desktop when SDL can open a display, else the headless
// screen. Either lives until the process ends.
#include "backend/backend.h"

#include <unistd.h>

#include <atomic>

#include "backend/headless/headless_screen.h"
#include "backend/sdl/close_signals.h"
#include "backend/sdl/sdl_backend.h"
#include "backend/settings.h"
#include "gdi/lock.h"
#include "gdi/screen.h"

namespace platform::backend {

namespace {

std::atomic<SdlBackend*> desktop{nullptr};
// A forked child has the backend's memory but not its event thread.
std::atomic<pid_t> desktop_process{0};

void close_program() {
    if (SdlBackend* sdl = desktop.load()) sdl->request_program_close();
}

Backend* start_headless() {
    auto* screen = new HeadlessScreen(screen_size_setting());
    screen->install_as_screen();
    return screen;
}

Backend* start_desktop(bool forced) {
    std::string why;
    auto sdl = SdlBackend::start(forced, scale_setting(), why);
    if (!sdl) {
        notice(why + "; using the headless screen");
        return nullptr;
    }
    SdlBackend* raw = sdl.release();
    {
        // GetDC(NULL) and the screen metrics see a screen of the desktop's size.
        auto lock = gdi::lock_drawing();
        const SIZE size = raw->screen_size();
        gdi::set_screen_surface(gdi::Surface::screen_format(size.cx, size.cy));
    }
    desktop_process.store(getpid());
    desktop.store(raw);
    watch_close_signals(close_program);
    return raw;
}

// Runs after the program's exit-time code (atexit handlers, static destructors: they may
// still draw) and before the shared libraries' destructors, where Xlib frees the locks the
// event thread would otherwise still be taking.
[[gnu::destructor]] void park_desktop_at_exit() {
    SdlBackend* sdl = desktop.load();
    if (sdl && desktop_process.load() == getpid()) sdl->park_for_exit();
}

Backend* choose() {
    const BackendChoice choice = backend_setting();
    if (choice != BackendChoice::headless)
        if (Backend* sdl = start_desktop(choice == BackendChoice::sdl)) return sdl;
    return start_headless();
}

} // namespace

Backend& backend() {
    static Backend* const instance = choose();
    return *instance;
}

HeadlessScreen* headless_screen() { return dynamic_cast<HeadlessScreen*>(&backend()); }

} // namespace platform::backend
