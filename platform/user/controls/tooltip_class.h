// The tooltip control of the common controls (tooltips_class32).
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

// Registers the class once per process; InitCommonControls(Ex) call it.
void register_tooltip_class();

} // namespace platform::user
