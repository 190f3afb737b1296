/*
 * Turns the headless screen's images into Pictures, with an empty Picture when there is no
 * headless screen.
 */
#include "backend/testing/headless_pictures.h"

#include <utility>

#include "backend/headless/headless_screen.h"

namespace platform::testing::detail {

namespace {

// The pixels are moved, not copied, after the size is read. Picture's constructor yields an empty
// picture if their number does not match that size.
Picture picture_of(backend::Image image) {
    return Picture(image.width, image.height, std::move(image.pixels));
}

} // namespace

Picture screen_picture() {
    const backend::HeadlessScreen* screen = backend::headless_screen();
    return screen ? picture_of(screen->screen()) : Picture{};
}

Picture presented_frame(HWND top_level) {
    const backend::HeadlessScreen* screen = backend::headless_screen();
    return screen ? picture_of(screen->window_pixels(top_level)) : Picture{};
}

} // namespace platform::testing::detail
