// Waiting for objects and the calling thread's input together.
#include <span>

#include <platform/win32/kernel.h>
#include <platform/win32/messages.h>

#include "kernel/clock.h"
#include "kernel/fail.h"
#include "user/queue/thread_queues.h"

namespace {

// Every queue bit a wake mask may carry: QS_ALLINPUT is 0xFF in older headers and 0x4FF
// (with QS_RAWINPUT) in newer ones; both are accepted.
constexpr DWORD known_kinds = QS_ALLINPUT | QS_ALLPOSTMESSAGE | QS_RAWINPUT;

DWORD msg_wait(DWORD count, const HANDLE* handles, bool wait_all, DWORD milliseconds,
               DWORD wake_mask, bool input_available) {
    if (count > MAXIMUM_WAIT_OBJECTS - 1 || (count > 0 && !handles))
        return platform::fail<DWORD>(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    return platform::user::current_queue().wait_for_objects_or_input(
        std::span(handles, count), wait_all, platform::kernel::Deadline::after(milliseconds),
        wake_mask & known_kinds, input_available);
}

} // namespace

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                                DWORD milliseconds, DWORD wake_mask) {
    return msg_wait(count, handles, wait_all != FALSE, milliseconds, wake_mask, false);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds,
                                  DWORD wake_mask, DWORD flags) {
    return msg_wait(count, handles, (flags & MWMO_WAITALL) != 0, milliseconds, wake_mask,
                    (flags & MWMO_INPUTAVAILABLE) != 0);
}
