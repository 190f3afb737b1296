#include "backend/sdl/shared_state.h"

#include <SDL2/SDL_events.h>

namespace platform::backend {

void SharedState::post(Task task) {
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake();
}

void SharedState::wake() {
    if (wake_pending.exchange(true)) return;
    SDL_Event event{};
    event.type = wake_event;
    if (SDL_PushEvent(&event) != 1) wake_pending.store(false);
}

} // namespace platform::backend
