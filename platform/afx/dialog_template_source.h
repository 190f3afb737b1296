// Where a CDialog's template comes from: the resource it names, else the memory it was given.
#pragma once

#include <optional>

#include <platform/afx/CDialog.h>

#include "user/dialog/dialog_template.h"

namespace platform::afx {

// The template and the module it belongs to; nothing (last error set) when it is missing or
// malformed.
std::optional<user::dialog::DialogTemplate> template_of(const CDialog& dialog, HINSTANCE& instance);

} // namespace platform::afx
