// The SDL hints the backend runs with. Set before SDL_Init.
#pragma once

namespace platform::backend {

void set_sdl_hints();

} // namespace platform::backend
