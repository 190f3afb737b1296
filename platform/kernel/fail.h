// Reporting a failure the way the platform does: set the thread's last error, return a value.
#pragma once

#include <platform/win32/kernel.h>

namespace platform {

template <class T = BOOL>
T fail(DWORD code, T result = T{}) {
    SetLastError(code);
    return result;
}

} // namespace platform
