// Where CString::LoadString gets string resources: the resource layer installs the loader
// once at start-up. Without one, LoadString finds nothing.
#pragma once

#include <functional>
#include <string>

#include <platform/win32/types.h>

namespace platform::afx {

// Fills `text` with string resource `id` and returns true, or returns false if there is none.
using StringLoader = std::function<bool(UINT id, std::string& text)>;

void set_string_loader(StringLoader load);

} // namespace platform::afx
