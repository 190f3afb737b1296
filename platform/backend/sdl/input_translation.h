// SDL's mouse, wheel, keyboard and text events as the layer's raw input, in the layer's
// screen coordinates: the window's position plus its local position, scaled back.
#pragma once

#include <SDL2/SDL_events.h>

#include <optional>

#include "backend/backend.h"
#include "backend/sdl/scale.h"

namespace platform::backend {

// A window of the layer as the event thread knows it: its id and its top-left corner on the
// layer's screen.
struct Placement {
    WindowId id = nullptr;
    POINT origin{};
};

// The SDL window an input or window event names; 0 for other events.
Uint32 window_id_of(const SDL_Event& event);

// nullopt for events that are not input, or whose window is not one of ours. `pointer` is
// where the pointer was last seen (layer screen coordinates); it is updated by pointer events
// and gives keyboard events their position.
std::optional<InputEvent> translate_input(const SDL_Event& event,
                                          const std::optional<Placement>& window,
                                          const Scale& scale, POINT& pointer);

} // namespace platform::backend
