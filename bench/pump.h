// Runs the calling thread's waiting messages until none is left (a benchmark's windows then
// have what they need: their paints, their layout).
#pragma once

#include <platform/win32.h>

namespace bench {

inline void pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

} // namespace bench
