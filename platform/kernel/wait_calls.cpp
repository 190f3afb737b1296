/*
 * Maps the Win32 wait calls onto wait_for_handles, fixing the deadline once at entry so that
 * repeated wake-ups do not extend it.
 */
#include "kernel/fail.h"
#include "kernel/waitable.h"

namespace k = platform::kernel;

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    return k::wait_for_handles(std::span<const HANDLE>(&object, 1), false,
                               k::Deadline::after(milliseconds));
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL wait_all,
                             DWORD milliseconds) {
    // Checked before the span is built, so a null array is never read.
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !objects)
        return platform::fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    return k::wait_for_handles(std::span<const HANDLE>(objects, count), wait_all != FALSE,
                               k::Deadline::after(milliseconds));
}
