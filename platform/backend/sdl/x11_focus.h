// Showing and hiding SDL windows with the keyboard focus where the layer expects it. On an X
// server without a window manager SDL hands the input focus to every window it maps, menus
// and tooltips included: the focus leaves the window the user types in, SDL releases the keys
// held down and presses the modifiers again (an Alt that closes the menu just opened), and
// when the focused window goes the focus goes nowhere. Elsewhere these are SDL's own calls.
#pragma once

#include <SDL2/SDL_video.h>

namespace platform::backend {

// Unless `activate`, the X input focus stays where it was: the focus changes SDL's mapping
// made are undone and taken out of the event queue before SDL reads them.
void show_sdl_window(SDL_Window* window, bool activate);

// If `window` held the X input focus it goes to `heir` (its owner, when shown), as a window
// manager gives it back.
void hide_sdl_window(SDL_Window* window, SDL_Window* heir);

} // namespace platform::backend
