#include "WorkerShutdown.h"

namespace
{

const DWORD SHUTDOWN_GRACE_MS = 5000;
const DWORD TERMINATED_EXIT_CODE = 0x0D7EFFFF;

} // namespace

void StopRegisteredWorkers()
{
    // Held throughout: a handler running inside the wait that launches a worker registers it
    // through this thread's own (recursive) hold, after the handles to wait for were taken.
    tandro::registry_lock lock = tandro::lock_registry();
    tandro::worker_registry& registry = *lock.registry;

    // Until a pass finds no worker registered after it began: a worker launched inside the
    // wait would otherwise be neither waited for nor stopped.
    size_t nStopped = 0;
    while (registry.size() != nStopped)
    {
        nStopped = registry.size();

        tandro::worker_registry::iterator it;
        for (it = registry.begin(); it != registry.end(); ++it)
            ::SetEvent(it->second.abort_event.get());

        if (registry.wait_all(SHUTDOWN_GRACE_MS))
            continue;

        for (it = registry.begin(); it != registry.end(); ++it)
        {
            HANDLE hThread = it->second.thread.get();
            if (hThread != NULL && ::WaitForSingleObject(hThread, 0) != WAIT_OBJECT_0)
                ::TerminateThread(hThread, TERMINATED_EXIT_CODE);
        }
    }
}
