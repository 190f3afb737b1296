#include "WorkerShutdown.h"

namespace
{

const DWORD SHUTDOWN_GRACE_MS = 5000;
const DWORD TERMINATED_EXIT_CODE = 0x0D7EFFFF;

bool AnyWorkerRunning(const tandro::worker_registry& registry)
{
    tandro::worker_registry::const_iterator it;
    for (it = registry.begin(); it != registry.end(); ++it)
    {
        HANDLE hThread = it->second.thread.get();
        if (hThread != NULL && ::WaitForSingleObject(hThread, 0) != WAIT_OBJECT_0)
            return true;
    }
    return false;
}

} // namespace

void StopRegisteredWorkers()
{
    // Held throughout: a handler running inside the wait that launches a worker registers it
    // through this thread's own (recursive) hold.
    tandro::registry_lock lock = tandro::lock_registry();
    tandro::worker_registry& registry = *lock.registry;

    // Until a pass finds nothing running: a worker launched by a handler inside the wait is
    // stopped by the next pass. (Counting entries would not do: registering drops the entries
    // of ended workers.)
    while (AnyWorkerRunning(registry))
    {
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
