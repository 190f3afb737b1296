// Turning raw input into messages on the thread that receives it: hit-testing with
// WM_NCHITTEST, mouse activation, WM_SETCURSOR, double clicks, and the key messages.
#pragma once

#include "user/input/raw_input.h"

namespace platform::user {

void cook_raw_input(const RawInput& input);

} // namespace platform::user
