// String resources as whole UTF-8 strings, for callers (CString::LoadString) that want the
// text however long it is.
#pragma once

#include <platform/win32/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::user::resources {

// The string with that id, or nullopt when there is none (also when it is empty, as
// LoadString reports it). Sets the last error as LoadStringA does.
std::optional<std::string> string_resource(UINT id);

// String `slot` (0 to 15) of an RT_STRING block; nullopt when the block ends before it.
std::optional<std::u16string> string_in_block(std::span<const std::uint8_t> block, unsigned slot);

} // namespace platform::user::resources
