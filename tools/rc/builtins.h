// What the platform's own headers would give a script: the standard ids and style constants,
// and the names of those headers, which need not exist here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rc {

struct Builtin {
    std::string_view name;
    std::int64_t value;
};

std::span<const Builtin> builtin_symbols();

// True for "afxres.h", "windows.h", "afxres.rc" and the like, in any case.
bool is_system_header(std::string_view name);

} // namespace rc
