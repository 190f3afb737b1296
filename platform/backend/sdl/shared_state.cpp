/*
 * Queues work under the mutex and wakes the event thread once the lock is released.
 */
#include "backend/sdl/shared_state.h"

#include <SDL2/SDL_events.h>

namespace platform::backend {

bool SharedState::post(Task task) {
    {
        std::lock_guard lock(mutex);
        if (parking) return false;
        tasks.push_back(std::move(task));
    }
    wake();
    return true;
}

void SharedState::wake() {
    if (wake_pending.exchange(true)) return;
    SDL_Event event{};
    event.type = wake_event;
    // A failed push clears the flag, or no later call would push again.
    if (SDL_PushEvent(&event) != 1) wake_pending.store(false);
}

} // namespace platform::backend
