// Pictures from the headless screen's records of what was presented.
#pragma once

#include <platform/testing/picture.h>

#include <platform/win32/types.h>

namespace platform::testing::detail {

// The composed screen; empty when the headless screen is not the backend.
Picture screen_picture();
// The last frame a top-level window presented (frame included); empty for anything else.
Picture presented_frame(HWND top_level);

} // namespace platform::testing::detail
