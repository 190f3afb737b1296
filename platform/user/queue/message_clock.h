// The time stamp of posted messages. Reading the platform clock exactly costs a clock_gettime
// per message, which would dominate posting; this reads the kernel's coarse monotonic clock
// (a few ns, one scheduler tick of resolution) and follows the platform clock's rate, so the
// stamps lag GetTickCount by at most one tick (times TANDRO_TIME_SCALE). Input, whose times
// decide double clicks, is stamped with the exact clock instead.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

DWORD message_time();

} // namespace platform::user
