// The backends' settings from the environment: TANDRO_BACKEND, TANDRO_SCREEN, TANDRO_SCALE.
// A value that cannot be read is reported in one line on stderr and the default is used.
#pragma once

#include <optional>
#include <string_view>

#include <platform/win32/types.h>

namespace platform::backend {

enum class BackendChoice { automatic, sdl, headless };

// "sdl", "headless", or empty for automatic.
std::optional<BackendChoice> parse_backend_choice(std::string_view text);
// "WxH" with each side 1..16384, e.g. "1280x1024".
std::optional<SIZE> parse_screen_size(std::string_view text);
// A whole number 1..8.
std::optional<int> parse_scale(std::string_view text);

constexpr SIZE default_screen_size{1024, 768};

BackendChoice backend_setting();
SIZE screen_size_setting();
// nullopt: take the scale from the display.
std::optional<int> scale_setting();

// Writes "tandro: <line>" to stderr.
void notice(std::string_view line);

} // namespace platform::backend
