/*
 * Answers for what the headless backend shows and has recorded, mostly by forwarding to its one
 * screen object; the picture comes from the picture helper instead.
 */
#include <platform/testing/screen.h>

#include "backend/headless/headless_screen.h"
#include "backend/testing/headless_pictures.h"

namespace platform::testing {

namespace {

// The Screen refused to exist on any other backend.
backend::HeadlessScreen& headless() { return *backend::headless_screen(); }

} // namespace

SIZE Screen::size() const { return headless().screen_size(); }

Picture Screen::picture() const { return detail::screen_picture(); }

std::vector<PlayedSound> Screen::sounds() const {
    std::vector<PlayedSound> sounds;
    // The backend has a PlayedSound type of its own, so each record is rebuilt as the public one,
    // its wave moved across.
    for (backend::PlayedSound& sound : headless().sounds())
        sounds.push_back(PlayedSound{std::move(sound.wave), sound.async});
    return sounds;
}

std::vector<std::string> Screen::links() const { return headless().links(); }

std::string Screen::clipboard_text() const { return headless().clipboard_text(); }

UINT Screen::cursor() const { return headless().cursor(); }

void Screen::set_sound_device(bool present) { headless().set_sound_device(present); }

} // namespace platform::testing
