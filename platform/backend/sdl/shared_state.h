// What the SDL backend's callers (any thread) and its event thread share, under one mutex:
// each window's last presented pixels and the part of them not yet on the desktop, the calls
// waiting to run on the event thread, and the latest cursor. Callers never wait for the event
// thread; they leave work here and wake it with one SDL user event at a time.
#pragma once

#include <SDL2/SDL_stdinc.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "backend/backend.h"
#include "backend/image.h"
#include "backend/sdl/cursors.h"

namespace platform::backend {

class EventThread;

struct SharedWindow {
    Image pixels;  // the last presented frame, at the window's size
    RECT dirty{};  // window coordinates presented but not yet uploaded
    bool presented = false;
};

struct SharedState {
    using Task = std::function<void(EventThread&)>;

    std::mutex mutex;
    std::unordered_map<WindowId, SharedWindow> windows;
    std::vector<Task> tasks;
    std::optional<CursorRequest> cursor;
    std::uint64_t frames = 0;  // uploads to the window system
    std::condition_variable frames_changed;

    // Set once the process is past its own exit-time code: the event thread stops for good
    // before the libraries it calls (Xlib) tear themselves down, and later work is dropped.
    bool parking = false;
    bool parked = false;
    std::condition_variable parked_changed;

    std::atomic<bool> wake_pending{false};
    Uint32 wake_event = 0;  // registered before any caller can post
    std::atomic<InputSink*> sink{nullptr};
    std::atomic<HitTest> hit_test{nullptr};

    // Queues `task` for the event thread and wakes it; false (the task dropped) once parking.
    bool post(Task task);
    // Wakes the event thread unless a wake-up is already on its way.
    void wake();
};

} // namespace platform::backend
