/*
 * Reduces the ways of writing a resource type or name to one Key, so that lookups can compare with
 * plain equality.
 */
#include "user/resource/resource_key.h"

#include <cctype>

namespace platform::user::resources {
namespace {

std::string upper(const char* s) {
    std::string out;
    for (; *s; ++s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
    return out;
}

} // namespace

Key key_of(LPCSTR id) {
    if (IS_INTRESOURCE(id)) return Key{LOWORD(id), {}};
    // "#12" becomes ordinal 12; "#", "#12a" and "#70000" stay names. Stopping above 0xFFFF also
    // keeps `value` from overflowing.
    if (id[0] == '#' && id[1]) {
        unsigned long value = 0;
        const char* p = id + 1;
        while (std::isdigit(static_cast<unsigned char>(*p)) && value <= 0xFFFF) value = value * 10 + static_cast<unsigned long>(*p++ - '0');
        if (!*p && value <= 0xFFFF) return Key{static_cast<WORD>(value), {}};
    }
    return Key{0, upper(id)};
}

Key key_of(const char* name, WORD ordinal) {
    return name ? Key{0, upper(name)} : Key{ordinal, {}};
}

} // namespace platform::user::resources
