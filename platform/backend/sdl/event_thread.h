// The SDL backend's own thread: it initialises SDL video, and every SDL video call and all
// event pumping happen on it. It turns SDL events into the layer's input, runs the calls the
// backend's callers posted, and uploads presented pixels at most once per pass, so several
// presents between two passes reach the desktop as one frame. It is invisible to the program:
// it is no thread of the layer and calls nothing that would make it one.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backend/backend.h"
#include "backend/sdl/cursors.h"
#include "backend/sdl/input_translation.h"
#include "backend/sdl/scale.h"
#include "backend/sdl/shared_state.h"

namespace platform::backend {

class EventThread {
public:
    explicit EventThread(SharedState& shared) : shared_(shared) {}
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    // Starts the thread and waits until SDL video is up. False, with SDL's reason in `why`,
    // when it cannot start, or (unless `any_driver`) when SDL found no display and fell back
    // to its offscreen or dummy driver.
    bool start(bool any_driver, std::optional<int> scale, std::string& why);

    Scale scale() const { return scale_; }
    bool is_current() const { return std::this_thread::get_id() == thread_.get_id(); }
    SIZE screen_size() const { return screen_; }

    // The calls posted to the thread.
    void create(const WindowDescription& description);
    void destroy(WindowId id);
    void set_frame(WindowId id, const RECT& frame);
    void set_title(WindowId id, const std::string& title);
    void show(WindowId id, bool visible, bool activate);
    void raise(WindowId id);
    void set_clipboard(const std::string& text);
    void deliver_program_close();
    // The window's SDL surface as uploaded (desktop pixels); empty while it is not shown.
    Image shown_pixels(WindowId id);

private:
    struct Native {
        WindowId id = nullptr;
        WindowId owner = nullptr;
        SDL_Window* window = nullptr;
        WindowKind kind = WindowKind::normal;
        RECT frame{};  // layer coordinates, as last asked for or reported by SDL
        bool want_visible = false;
        bool shown = false;
        bool activate = false;
        bool needs_full = true;
        std::chrono::steady_clock::time_point show_asked{};
        std::vector<std::uint32_t> staging;  // for surfaces not in a 32-bit RGB format
    };

    bool initialise(bool any_driver, std::optional<int> scale, std::string& why);
    void loop();
    void park_if_asked();
    void shut_down();

    void handle(const SDL_Event& event);
    void handle_window_event(Native& window, const SDL_WindowEvent& event);
    void reframe(Native& window, const RECT& frame);
    void run_tasks();
    void show_cursor();
    void flush();
    void flush_window(Native& window);
    void hide(Native& window);
    bool waiting_for_first_frame() const;
    void deliver(const InputEvent& event) const;
    void deliver(InputKind kind, const Native& window) const;
    Native* find(WindowId id);
    Native* find_sdl(Uint32 sdl_id);
    static SDL_HitTestResult SDLCALL hit_test(SDL_Window* window, const SDL_Point* area,
                                              void* data);

    SharedState& shared_;
    std::thread thread_;
    bool running_ = false;
    Scale scale_;
    SIZE screen_{};
    std::unordered_map<WindowId, Native> windows_;
    std::unordered_map<Uint32, WindowId> by_sdl_id_;
    // A hidden window that is always there: SDL only sleeps in its event wait (rather than
    // polling every millisecond) while some window exists to receive its wake-ups.
    SDL_Window* wakeup_window_ = nullptr;
    std::optional<CursorCache> cursors_;
    POINT pointer_{};
};

} // namespace platform::backend
