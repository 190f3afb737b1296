#include <platform/win32/kernel.h>

namespace {
// Trivially destructible, so exit-time code of every thread can still use it.
thread_local DWORD last_error = ERROR_SUCCESS;
} // namespace

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD code) { last_error = code; }
