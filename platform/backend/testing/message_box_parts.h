// Telling a message box from other dialogs by its parts.
#pragma once

#include <platform/testing/window.h>

namespace platform::testing::detail {

// A top-level dialog whose children are one text, an optional icon and its answer buttons.
bool is_message_box(const Window& window);

} // namespace platform::testing::detail
