#include <sched.h>

#include <platform/win32/kernel.h>

#include "kernel/clock.h"
#include "kernel/stop_requests.h"
#include "kernel/thread.h"

namespace k = platform::kernel;

DWORD GetTickCount() { return k::tick_count(); }

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        k::honour_stop_requests();
        sched_yield();
        return;
    }
    // An empty wait: it ends at the deadline, or early only to stop the thread.
    k::wait_for({}, false, k::Deadline::after(milliseconds));
}
