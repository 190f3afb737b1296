/*
 * Turns environment variables into typed settings. Each getter hands its variable's name and
 * parser to read_setting, which returns nullopt both for an unset variable and for text the parser
 * refuses, but writes a notice only for the second. The getter then fills in its default or, for
 * the scale, passes the nullopt on.
 */
#include "backend/settings.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::backend {

namespace {

std::optional<int> parse_int(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12a"
    // yields 12 but is refused. Empty text and a leading space or plus sign fail as well.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<std::string_view> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string_view(value);
}

template <class T>
std::optional<T> read_setting(const char* name, std::optional<T> (*parse)(std::string_view),
                              const char* expected) {
    const auto text = environment(name);
    if (!text) return std::nullopt;
    auto value = parse(*text);
    if (!value)
        notice(std::string(name) + "=" + std::string(*text) + " is not " + expected +
               "; using the default");
    return value;
}

} // namespace

std::optional<BackendChoice> parse_backend_choice(std::string_view text) {
    if (text.empty()) return BackendChoice::automatic;
    if (text == "sdl") return BackendChoice::sdl;
    if (text == "headless") return BackendChoice::headless;
    return std::nullopt;
}

std::optional<SIZE> parse_screen_size(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    // The split is at the first x, so "1280x1024" gives 1280 and 1024, while "1x2x3" leaves "2x3"
    // for the height, which parse_int refuses.
    const auto width = parse_int(text.substr(0, x), 1, 16384);
    const auto height = parse_int(text.substr(x + 1), 1, 16384);
    if (!width || !height) return std::nullopt;
    return SIZE{*width, *height};
}

std::optional<int> parse_scale(std::string_view text) { return parse_int(text, 1, 8); }

BackendChoice backend_setting() {
    return read_setting("TANDRO_BACKEND", parse_backend_choice, "sdl or headless")
        .value_or(BackendChoice::automatic);
}

SIZE screen_size_setting() {
    return read_setting("TANDRO_SCREEN", parse_screen_size, "a size like 1024x768")
        .value_or(default_screen_size);
}

std::optional<int> scale_setting() {
    return read_setting("TANDRO_SCALE", parse_scale, "a whole number from 1 to 8");
}

void notice(std::string_view line) {
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "tandro: %.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace platform::backend
