// String resources as whole UTF-8 strings, for callers (CString::LoadString) that want the
// text however long it is.
#pragma once

#include <platform/win32/types.h>

#include <optional>
#include <string>

namespace platform::user::resources {

// The string with that id, or nullopt when there is none (also when it is empty, as
// LoadString reports it). Sets the last error as LoadStringA does.
std::optional<std::string> string_resource(UINT id);

} // namespace platform::user::resources
