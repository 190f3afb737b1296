#include "WorkerShutdown.h"

void StopRegisteredWorkers()
{
    // Held throughout: a handler running inside the wait that launches a worker registers it
    // through this thread's own (recursive) hold, and the pass stops that one too.
    tandro::registry_lock lock = tandro::lock_registry();
    lock.registry->stop_all();
}
