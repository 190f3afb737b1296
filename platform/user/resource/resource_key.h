// A resource type or name as the A calls pass it: MAKEINTRESOURCE(id) or a string, where
// "#12" also means id 12. Strings ignore case, so they are kept upper-cased.
#pragma once

#include <platform/win32/types.h>

#include <string>

namespace platform::user::resources {

struct Key {
    WORD ordinal = 0;
    std::string name;  // empty for an ordinal

    bool operator==(const Key&) const = default;
};

Key key_of(LPCSTR id);
Key key_of(const char* name, WORD ordinal);

} // namespace platform::user::resources
