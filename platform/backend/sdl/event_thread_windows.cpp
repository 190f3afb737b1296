// The event thread's SDL windows: one per top-level window of the layer, borderless (the
// layer draws the frame), mapped only once its first frame is there, and the upload of
// presented pixels.
#include "backend/sdl/event_thread.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "backend/rect_math.h"
#include "backend/sdl/x11_focus.h"
#include "backend/settings.h"

namespace platform::backend {

namespace {

using namespace std::chrono_literals;

// A window shown but never presented still appears after this long, as an unpainted window
// does on the platform.
constexpr auto first_frame_wait = 200ms;
constexpr LONG max_side = 16384;

Uint32 flags_for(const WindowDescription& description) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (description.kind == WindowKind::tooltip)
        flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
    if (description.kind == WindowKind::popup_menu)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    // Owned windows (message boxes, the About box) stay off the taskbar, as on the platform.
    if (description.owner) flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (description.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

// The limit, in desktop pixels, is divided by the factor before the clamp, so the result is a
// whole number of layer pixels within max_side: at factor 3 a side of 6000 is held to 5461 and
// gives 16383. A side of 0 counts as 1.
int desktop_side(LONG layer_side, int factor) {
    return static_cast<int>(std::clamp<LONG>(layer_side, 1, max_side / factor) * factor);
}

// Surfaces in a 32-bit RGB format take the pixels directly; others through a conversion.
std::optional<std::uint32_t> direct_bits(const SDL_Surface& surface) {
    // The value is handed to magnify() for the top byte, which is zero in the layer's pixels:
    // RGB888 ignores that byte, but in ARGB8888 zero would mean fully transparent.
    switch (surface.format->format) {
    case SDL_PIXELFORMAT_RGB888: return 0u;
    case SDL_PIXELFORMAT_ARGB8888: return 0xFF000000u;
    default: return std::nullopt;
    }
}

MutablePixelView view_of(SDL_Surface& surface) {
    return MutablePixelView{static_cast<std::uint8_t*>(surface.pixels), surface.w, surface.h,
                            static_cast<std::size_t>(surface.pitch)};
}

} // namespace

// A null or repeated id is ignored. When SDL fails, nothing is recorded, so later calls for that
// id find no window and do nothing. An owner has to be created before the windows it owns, or they
// are not tied to it.
void EventThread::create(const WindowDescription& description) {
    if (!description.id || find(description.id)) return;
    const RECT desktop = scale_.to_desktop(description.frame);
    SDL_Window* sdl_window = SDL_CreateWindow(
        description.title.c_str(), desktop.left, desktop.top,
        desktop_side(width_of(description.frame), scale_.factor),
        desktop_side(height_of(description.frame), scale_.factor), flags_for(description));
    if (!sdl_window) {
        notice(std::string("SDL could not make a window: ") + SDL_GetError());
        return;
    }
    if (description.kind == WindowKind::normal) {
        SDL_SetWindowHitTest(sdl_window, hit_test, this);
        // Keeps an owned window above its owner, through the window manager.
        if (const Native* owner = find(description.owner))
            SDL_SetWindowModalFor(sdl_window, owner->window);
    }
    Native window;
    window.id = description.id;
    window.owner = description.owner;
    window.window = sdl_window;
    window.kind = description.kind;
    window.frame = description.frame;
    by_sdl_id_[SDL_GetWindowID(sdl_window)] = description.id;
    windows_.emplace(description.id, std::move(window));
}

void EventThread::destroy(WindowId id) {
    Native* window = find(id);
    if (!window) return;
    // The order matters: hiding hands the focus over while the window still exists, its SDL id can
    // be read only before it is destroyed, and `window` points into windows_, so the entry goes
    // last.
    if (window->shown) hide(*window);
    by_sdl_id_.erase(SDL_GetWindowID(window->window));
    SDL_DestroyWindow(window->window);
    windows_.erase(id);
}

void EventThread::set_frame(WindowId id, const RECT& frame) {
    Native* window = find(id);
    if (!window) return;
    const RECT old = window->frame;
    // Stored before SDL is called, so that the move and size events SDL sends back match the frame
    // and reframe() does not report them as news.
    window->frame = frame;
    if (frame.left != old.left || frame.top != old.top) {
        SDL_SetWindowPosition(window->window, scale_.to_desktop(frame.left),
                              scale_.to_desktop(frame.top));
    }
    if (width_of(frame) != width_of(old) || height_of(frame) != height_of(old)) {
        SDL_SetWindowSize(window->window, desktop_side(width_of(frame), scale_.factor),
                          desktop_side(height_of(frame), scale_.factor));
        window->needs_full = true;
    }
}

void EventThread::set_title(WindowId id, const std::string& title) {
    if (Native* window = find(id)) SDL_SetWindowTitle(window->window, title.c_str());
}

void EventThread::show(WindowId id, bool visible, bool activate) {
    Native* window = find(id);
    if (!window) return;
    if (!visible) {
        window->want_visible = false;
        if (window->shown) hide(*window);
        return;
    }
    const bool activates = activate && window->kind == WindowKind::normal;
    if (window->shown) {
        if (activates) SDL_RaiseWindow(window->window);
        return;
    }
    // Mapped by flush() once the first frame is in the window's surface.
    window->want_visible = true;
    window->activate = activates;
    window->needs_full = true;
    // Starts the wait for a first frame; asking again before the window is mapped starts it anew.
    window->show_asked = std::chrono::steady_clock::now();
}

// The focus it held goes back to its owner, not nowhere.
void EventThread::hide(Native& window) {
    // want_visible is left to the caller: show() clears it first and destroy() drops the entry.
    // With it still set, flush() would map the window again.
    const Native* owner = find(window.owner);
    hide_sdl_window(window.window, owner && owner->shown ? owner->window : nullptr);
    window.shown = false;
}

void EventThread::raise(WindowId id) {
    Native* window = find(id);
    if (window && window->shown) SDL_RaiseWindow(window->window);
}

bool EventThread::waiting_for_first_frame() const {
    return std::any_of(windows_.begin(), windows_.end(), [](const auto& entry) {
        return entry.second.want_visible && !entry.second.shown;
    });
}

void EventThread::flush() {
    for (auto& [id, window] : windows_)
        if (window.want_visible) flush_window(window);
}

void EventThread::flush_window(Native& window) {
    // Asked for anew each pass, since a resize makes the previous surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window.window);
    if (!surface) return;
    const bool show_now = !window.shown;
    RECT area{};
    {
        std::lock_guard lock(shared_.mutex);
        const auto it = shared_.windows.find(window.id);
        if (it == shared_.windows.end()) return;
        SharedWindow& shared = it->second;
        // Leaves the window unmapped for this pass; loop() comes back after 20 ms at the latest if
        // no event arrives. Once the wait is over, the window is mapped with whatever pixels are
        // there.
        if (show_now && !shared.presented &&
            std::chrono::steady_clock::now() - window.show_asked < first_frame_wait)
            return;
        const RECT all = bounds_of(shared.pixels.width, shared.pixels.height);
        // In layer pixels. A first showing or a resized surface needs the whole image, otherwise
        // the part changed since the last pass will do; an empty part means there is nothing to
        // upload.
        area = window.needs_full || show_now ? all : shared.dirty;
        shared.dirty = RECT{};
        if (empty(area)) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        if (const auto bits = direct_bits(*surface)) {
            magnify(shared.pixels.view(), area, scale_.factor, view_of(*surface), *bits);
        } else {
            // The staging buffer has the surface's size without padding, so an area has the same
            // place in both. For a surface 100 wide, a part at left 10, top 2 starts at element
            // 210; in a 16-bit surface with a pitch of 200 bytes that is byte 420.
            window.staging.resize(static_cast<std::size_t>(surface->w) *
                                  static_cast<std::size_t>(surface->h));
            const MutablePixelView staging{reinterpret_cast<std::uint8_t*>(window.staging.data()),
                                           surface->w, surface->h,
                                           static_cast<std::size_t>(surface->w) * 4};
            magnify(shared.pixels.view(), area, scale_.factor, staging, 0xFF000000u);
            // SDL_ConvertPixels() does not clip, and the surface may be smaller than the magnified
            // image.
            const RECT part = intersect(scale_.to_desktop(area), bounds_of(surface->w, surface->h));
            if (!empty(part)) {
                const int bytes_per_pixel = surface->format->BytesPerPixel;
                SDL_ConvertPixels(width_of(part), height_of(part), SDL_PIXELFORMAT_ARGB8888,
                                  window.staging.data() + part.top * surface->w + part.left,
                                  surface->w * 4, surface->format->format,
                                  static_cast<std::uint8_t*>(surface->pixels) +
                                      part.top * surface->pitch + part.left * bytes_per_pixel,
                                  surface->pitch);
            }
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    // Reached only once the pixels are in the surface: the early returns above leave it set, so
    // the next pass tries the whole image again.
    window.needs_full = false;
    const RECT part = intersect(scale_.to_desktop(area), bounds_of(surface->w, surface->h));
    const SDL_Rect rect{part.left, part.top, width_of(part), height_of(part)};
    // Done without the lock, so threads that need the shared state do not wait for the upload.
    SDL_UpdateWindowSurfaceRects(window.window, &rect, 1);
    if (show_now) {
        // The hint is global and read as a window is shown, so it is set anew for each one.
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, window.activate ? "0" : "1");
        show_sdl_window(window.window, window.activate);
        if (window.activate) SDL_RaiseWindow(window.window);
        window.shown = true;
    }
    {
        std::lock_guard lock(shared_.mutex);
        // Counted under the mutex, so that a thread checking the count before it waits cannot miss
        // the change.
        ++shared_.frames;
    }
    shared_.frames_changed.notify_all();
}

// The Image is empty for an unknown or unmapped window, or when SDL gives no surface or cannot
// lock it. Otherwise the rows go from the surface's pitch, which may include padding, to unpadded
// rows of w * 4 bytes.
Image EventThread::shown_pixels(WindowId id) {
    Native* window = find(id);
    if (!window || !window->shown) return Image{};
    SDL_Surface* surface = SDL_GetWindowSurface(window->window);
    if (!surface) return Image{};
    Image image(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return Image{};
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                      surface->pitch, SDL_PIXELFORMAT_RGB888, image.pixels.data(), surface->w * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return image;
}

} // namespace platform::backend
