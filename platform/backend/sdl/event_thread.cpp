/*
 * Runs SDL video on one thread and turns its events into layer input. start() blocks until
 * initialise() has succeeded or failed on the new thread; after success loop() takes turns between
 * SDL events, tasks posted through SharedState, the cursor and the pixel upload, until a posted
 * task clears running_. Events find their window through by_sdl_id_ and then windows_, and leave
 * through the sink. Those maps have no lock because they belong to this thread; tasks and cursor
 * requests are taken under SharedState's mutex.
 */
#include "backend/sdl/event_thread.h"

#include <SDL2/SDL.h>
#include <pthread.h>

#include <algorithm>
#include <future>
#include <string_view>

#include "backend/rect_math.h"
#include "backend/sdl/hit_test_map.h"
#include "backend/sdl/sdl_hints.h"
#include "backend/sdl/x11_errors.h"

namespace platform::backend {

namespace {

bool is_stand_in_driver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// A steady stream of events must not starve the rest of the pass: after this many the loop goes on
// to tasks and painting, and the remaining events wait in SDL's queue.
constexpr std::size_t events_per_pass = 512;

} // namespace

// running_ belongs to the event thread, so a task clears it there; the loop finishes its pass and
// shuts SDL down before join() returns. After a failed start(), or none, there is nothing to join.
EventThread::~EventThread() {
    if (!thread_.joinable()) return;
    shared_.post([](EventThread& self) { self.running_ = false; });
    thread_.join();
}

bool EventThread::start(bool any_driver, std::optional<int> scale, std::string& why) {
    std::promise<void> started;
    auto ready = started.get_future();
    bool ok = false;
    thread_ = std::thread([&, any_driver, scale] {
        pthread_setname_np(pthread_self(), "tandro-sdl");
        // `ok` and `why` belong to start(), which returns once the promise is kept.
        const bool up = initialise(any_driver, scale, why);
        // Written before set_value(), which makes it visible to the waiting caller together with
        // the scale and screen size that initialise() stored.
        ok = up;
        running_ = up;
        started.set_value();
        if (up) {
            loop();
            shut_down();
        }
        // SDL frees its per-thread data (the error text) only for threads it started.
        SDL_TLSCleanup();
    });
    ready.wait();
    if (!ok) thread_.join();
    return ok;
}

// A failure after SDL_InitSubSystem() has to undo it here, since shut_down() runs only after a
// successful start.
bool EventThread::initialise(bool any_driver, std::optional<int> scale, std::string& why) {
    set_sdl_hints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL cannot start video: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!any_driver && (!driver || is_stand_in_driver(driver))) {
        why = std::string("SDL found no display (video driver ") + (driver ? driver : "none") + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    tolerate_gone_windows();
    shared_.wake_event = SDL_RegisterEvents(1);
    if (shared_.wake_event == static_cast<Uint32>(-1)) {
        why = "SDL has no user events left";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_Rect bounds{0, 0, 1024, 768};
    SDL_GetDisplayBounds(0, &bounds);
    float dpi = 0;
    const bool have_dpi = SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0;
    // An explicit scale wins over the one worked out from the display. A 1920x1080 desktop at
    // factor 2 then gives the layer a 960x540 screen.
    scale_.factor = scale.value_or(
        scale_for_display(have_dpi ? std::optional(dpi) : std::nullopt, SIZE{bounds.w, bounds.h}));
    screen_ = SIZE{std::max(1, bounds.w / scale_.factor), std::max(1, bounds.h / scale_.factor)};
    wakeup_window_ = SDL_CreateWindow(
        "", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
    cursors_.emplace();
    SDL_StartTextInput();
    return true;
}

void EventThread::loop() {
    while (running_) {
        SDL_Event event;
        // -1 waits until an event comes. A window waiting for its first frame needs passes even
        // when nothing happens, so that flush() notices when its waiting time is over; hence the
        // 20 ms.
        const bool got = SDL_WaitEventTimeout(&event, waiting_for_first_frame() ? 20 : -1);
        // Checked straight after the wait, so that a parked thread touches neither the event nor
        // SDL.
        park_if_asked();
        if (got) handle(event);
        for (std::size_t n = 0; n < events_per_pass && SDL_PollEvent(&event); ++n) handle(event);
        // Cleared before the work is taken: whatever is posted from here on wakes another pass.
        shared_.wake_pending.store(false);
        run_tasks();
        show_cursor();
        flush();
    }
}

// Once parked the thread never calls SDL again, so the libraries under it (Xlib) may free
// their locks as the process ends. It holds nothing while it waits for the end.
void EventThread::park_if_asked() {
    std::unique_lock lock(shared_.mutex);
    if (!shared_.parking) return;
    shared_.parked = true;
    shared_.parked_changed.notify_all();
    // The condition is never true, so no notification lets the thread out again; waiting releases
    // the mutex for others.
    shared_.parked_changed.wait(lock, [] { return false; });
}

void EventThread::shut_down() {
    for (auto& [id, window] : windows_) SDL_DestroyWindow(window.window);
    windows_.clear();
    by_sdl_id_.clear();
    if (wakeup_window_) SDL_DestroyWindow(wakeup_window_);
    cursors_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void EventThread::run_tasks() {
    std::vector<SharedState::Task> tasks;
    {
        std::lock_guard lock(shared_.mutex);
        // Swapping keeps the lock short and lets a task take the mutex itself. Tasks posted
        // meanwhile land in the emptied list and run in a later pass.
        tasks.swap(shared_.tasks);
    }
    for (auto& task : tasks) task(*this);
}

void EventThread::show_cursor() {
    std::optional<CursorRequest> request;
    {
        std::lock_guard lock(shared_.mutex);
        request.swap(shared_.cursor);
    }
    if (request && cursors_) cursors_->show(*request, scale_.factor);
}

void EventThread::deliver(const InputEvent& event) const {
    if (InputSink* sink = shared_.sink.load()) sink->deliver(event);
}

void EventThread::deliver(InputKind kind, const Native& window) const {
    InputEvent event;
    event.kind = kind;
    event.window = window.id;
    event.screen = pointer_;
    event.frame = window.frame;
    deliver(event);
}

void EventThread::deliver_program_close() {
    InputEvent event;
    event.kind = InputKind::close_requested;
    event.screen = pointer_;
    deliver(event);
}

EventThread::Native* EventThread::find(WindowId id) {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

// Null for the wake-up window, which is not in the map, and for windows already destroyed, so
// handle() drops events still queued for them.
EventThread::Native* EventThread::find_sdl(Uint32 sdl_id) {
    const auto it = by_sdl_id_.find(sdl_id);
    return it == by_sdl_id_.end() ? nullptr : find(it->second);
}

void EventThread::handle(const SDL_Event& event) {
    if (event.type == shared_.wake_event) return;
    if (event.type == SDL_QUIT) {
        deliver_program_close();
        return;
    }
    Native* window = find_sdl(window_id_of(event));
    if (!window) return;
    if (event.type == SDL_WINDOWEVENT) {
        handle_window_event(*window, event.window);
        return;
    }
    const Placement placement{window->id, POINT{window->frame.left, window->frame.top}};
    const auto input = translate_input(event, placement, scale_, pointer_);
    if (input) deliver(*input);
}

void EventThread::handle_window_event(Native& window, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED: window.needs_full = true; break;
    case SDL_WINDOWEVENT_MOVED: {
        const RECT& old = window.frame;
        const LONG left = scale_.to_layer(event.data1), top = scale_.to_layer(event.data2);
        reframe(window, RECT{left, top, left + width_of(old), top + height_of(old)});
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        window.needs_full = true;
        const SIZE size{event.data1, event.data2};
        const RECT& old = window.frame;
        // Whole layer pixels only: 801 desktop pixels at factor 2 make 400. A size this thread
        // asked for, if desktop_side() did not have to clamp it, divides back to the same frame,
        // so reframe() stays silent.
        reframe(window, RECT{old.left, old.top,
                             old.left + std::max<LONG>(1, size.cx / scale_.factor),
                             old.top + std::max<LONG>(1, size.cy / scale_.factor)});
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: deliver(InputKind::activated, window); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: deliver(InputKind::deactivated, window); break;
    case SDL_WINDOWEVENT_CLOSE: deliver(InputKind::close_requested, window); break;
    case SDL_WINDOWEVENT_LEAVE:
        // Moving from one of our windows to another leaves one and enters the other in the
        // same pump: only a pointer over none of them has left.
        if (!SDL_GetMouseFocus()) deliver(InputKind::mouse_left, window);
        break;
    default: break;
    }
}

// SDL reports the moves and resizes this thread asked for too (on X11 always with the
// window's current geometry): only a frame the layer does not have yet is news, from the
// window manager or the user.
void EventThread::reframe(Native& window, const RECT& frame) {
    if (same(frame, window.frame)) return;
    // Stored first, because deliver() copies window.frame into the event.
    window.frame = frame;
    deliver(InputKind::moved, window);
}

// SDL passes a point in the window's desktop pixels, and as `data` the EventThread given to it in
// create(). The layer wants screen coordinates: at factor 2, with the frame's left at 100, x = 50
// becomes 25 in the window and 125 on the screen.
SDL_HitTestResult SDLCALL EventThread::hit_test(SDL_Window* sdl_window, const SDL_Point* area,
                                                void* data) {
    auto* self = static_cast<EventThread*>(data);
    const Native* window = self->find_sdl(SDL_GetWindowID(sdl_window));
    const HitTest layer_hit_test = self->shared_.hit_test.load();
    if (!window || !layer_hit_test || !area) return SDL_HITTEST_NORMAL;
    const POINT local = self->scale_.to_layer(POINT{area->x, area->y});
    const POINT screen{window->frame.left + local.x, window->frame.top + local.y};
    return hit_test_result(layer_hit_test(window->id, screen));
}

void EventThread::set_clipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

} // namespace platform::backend
