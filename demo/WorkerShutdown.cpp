#include "WorkerShutdown.h"

void StopRegisteredWorkers()
{
    // Held throughout: a handler running inside the wait that launches a worker registers it
    // through this thread's own (recursive) hold.
    tandro::registry_lock lock = tandro::lock_registry();

    // Until nothing runs: a worker launched by a handler inside the wait is stopped by the
    // next pass.
    while (lock.registry->any_running())
        lock.registry->stop_all();
}
