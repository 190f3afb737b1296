/*
 * Carries the layer's window calls over to the event thread, which does the SDL window work. A
 * call changes SharedState under its mutex, posts a job to the event thread, or does both;
 * present() and set_cursor() only store their data and wake it. Window images live in the shared
 * state, so present() can write one without waiting for SDL, and EventThread::flush_window()
 * copies it out later. The frame count comes back the same way for wait_for_frames(). Sound
 * bypasses the event thread and goes straight to SdlSound.
 */
#include "backend/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <future>

#include "backend/link_opener.h"
#include "backend/rect_math.h"
#include "backend/sdl/event_thread.h"
#include "backend/sdl/sdl_sound.h"
#include "backend/sdl/shared_state.h"
#include "kernel/layer_scope.h"

namespace platform::backend {

namespace {

// A negative side becomes 0 and a huge one 16384, so a malformed frame cannot ask for an absurd
// allocation.
Image blank_for(const RECT& frame) {
    return Image(std::clamp<LONG>(width_of(frame), 0, 16384),
                 std::clamp<LONG>(height_of(frame), 0, 16384));
}

} // namespace

// The event thread works on *shared_, so the shared state has to outlive it; the destructor resets
// thread_ first.
SdlBackend::SdlBackend()
    : sound_(std::make_unique<SdlSound>()),
      shared_(std::make_unique<SharedState>()),
      thread_(std::make_unique<EventThread>(*shared_)) {}

std::unique_ptr<SdlBackend> SdlBackend::start(bool any_driver, std::optional<int> scale,
                                              std::string& why) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend);
    // On failure `backend` goes out of scope and its destructor takes down whatever was already
    // set up.
    if (!backend->thread_->start(any_driver, scale, why)) return nullptr;
    return backend;
}

SdlBackend::~SdlBackend() {
    // Video goes down on its own thread, then audio, then what is left of SDL.
    thread_.reset();
    sound_.reset();
    SDL_Quit();
}

SIZE SdlBackend::screen_size() const { return thread_->screen_size(); }

int SdlBackend::scale() const { return thread_->scale().factor; }

void SdlBackend::create_window(const WindowDescription& description) {
    if (!description.id) return;
    kernel::LayerScope scope;
    {
        std::lock_guard lock(shared_->mutex);
        // The image exists before the native window does, so a present() right after this call
        // already has somewhere to write. A duplicate id fails the emplace and posts nothing.
        if (!shared_->windows.emplace(description.id, SharedWindow{blank_for(description.frame)})
                 .second)
            return;
    }
    // The description is captured by value because the job runs later, when the caller's object
    // may be gone.
    shared_->post([description](EventThread& thread) { thread.create(description); });
}

void SdlBackend::destroy_window(WindowId id) {
    kernel::LayerScope scope;
    {
        std::lock_guard lock(shared_->mutex);
        // From here on present() ignores the id, although the native window stays until the job
        // has run; flush_window() copes by returning when it finds no shared entry.
        if (shared_->windows.erase(id) == 0) return;
    }
    shared_->post([id](EventThread& thread) { thread.destroy(id); });
}

void SdlBackend::set_frame(WindowId id, const RECT& frame) {
    kernel::LayerScope scope;
    {
        std::lock_guard lock(shared_->mutex);
        const auto it = shared_->windows.find(id);
        if (it == shared_->windows.end()) return;
        Image& pixels = it->second.pixels;
        const Image blank = blank_for(frame);
        // A plain move keeps the image as it is. A new size is applied here at once, so the next
        // present() is clipped to the new bounds even if the native window has not been resized
        // yet.
        if (blank.width != pixels.width || blank.height != pixels.height)
            pixels = resized(pixels, blank.width, blank.height);
    }
    shared_->post([id, frame](EventThread& thread) { thread.set_frame(id, frame); });
}

void SdlBackend::set_title(WindowId id, const std::string& title) {
    kernel::LayerScope scope;
    shared_->post([id, title](EventThread& thread) { thread.set_title(id, title); });
}

void SdlBackend::show_window(WindowId id, bool visible, bool activate) {
    kernel::LayerScope scope;
    shared_->post([=](EventThread& thread) { thread.show(id, visible, activate); });
}

void SdlBackend::raise_window(WindowId id) {
    kernel::LayerScope scope;
    shared_->post([id](EventThread& thread) { thread.raise(id); });
}

void SdlBackend::present(WindowId id, const PixelView& pixels, const RECT& changed) {
    if (!pixels.pixels) return;
    kernel::LayerScope scope;
    {
        std::lock_guard lock(shared_->mutex);
        const auto it = shared_->windows.find(id);
        if (it == shared_->windows.end()) return;
        SharedWindow& window = it->second;
        const RECT all = bounds_of(window.pixels.width, window.pixels.height);
        // The first present copies the whole image whatever `changed` says, since nothing was
        // painted before. Later ones are clipped to the image.
        const RECT area = intersect(window.presented ? changed : all, all);
        copy_area(pixels, area, writable(window.pixels));
        // Adds up until a flush takes it: (0,0)-(10,10) and then (20,20)-(30,30) leave
        // (0,0)-(30,30) to copy.
        window.dirty = unite(window.dirty, area);
        window.presented = true;
    }
    shared_->wake();
}

void SdlBackend::set_cursor(const CursorImage& cursor) {
    kernel::LayerScope scope;
    // Built before locking, so the mutex is held only for the move. A newer request replaces the
    // one stored.
    auto request = CursorRequest::from(cursor);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->cursor = std::move(request);
    }
    shared_->wake();
}

bool SdlBackend::set_clipboard_text(const std::string& text) {
    kernel::LayerScope scope;
    shared_->post([text](EventThread& thread) { thread.set_clipboard(text); });
    // Returned without waiting for the job, so it does not tell whether the clipboard took the
    // text.
    return true;
}

bool SdlBackend::play_sound(std::span<const std::uint8_t> wave, bool async) {
    kernel::LayerScope scope;
    return sound_->play(wave, async);
}

void SdlBackend::stop_sound() {
    kernel::LayerScope scope;
    sound_->stop();
}

bool SdlBackend::open_link(const std::string& target) { return spawn_opener(target).has_value(); }

void SdlBackend::set_input_sink(InputSink* sink) { shared_->sink.store(sink); }

void SdlBackend::set_hit_test(HitTest hit_test) { shared_->hit_test.store(hit_test); }

void SdlBackend::request_program_close() {
    shared_->post([](EventThread& thread) { thread.deliver_program_close(); });
}

std::uint64_t SdlBackend::frames_presented() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->frames;
}

// `count` is a total, not a number of further frames: to wait for the next one, pass
// frames_presented() + 1. Returns at once if the total is already reached, and false on timeout.
bool SdlBackend::wait_for_frames(std::uint64_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(shared_->mutex);
    return shared_->frames_changed.wait_for(lock, timeout,
                                            [&] { return shared_->frames >= count; });
}

void SdlBackend::park_for_exit() {
    std::unique_lock lock(shared_->mutex);
    if (shared_->parking) return;
    shared_->parking = true;
    lock.unlock();
    shared_->wake();
    // The event thread must not wait here, as it would be waiting for itself to park.
    if (thread_->is_current()) return;
    lock.lock();
    // The event thread may be held inside the layer (delivering input, hit-testing) by a
    // thread frozen or ended there; the process ends rather than waits for it.
    shared_->parked_changed.wait_for(lock, std::chrono::seconds(2),
                                     [&] { return shared_->parked; });
}

Image SdlBackend::shown_pixels(WindowId id) {
    // Shared between this call and the job, so if the wait below times out, a late job still has a
    // live promise to fill.
    auto result = std::make_shared<std::promise<Image>>();
    auto image = result->get_future();
    // If the job is not accepted nothing will fill the promise, so this returns without waiting.
    if (!shared_->post(
            [id, result](EventThread& thread) { result->set_value(thread.shown_pixels(id)); }))
        return Image{};
    if (image.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return Image{};
    return image.get();
}

} // namespace platform::backend
