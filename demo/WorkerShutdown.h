// Stopping the registered workers while their pages still exist.
#pragma once

#include "StdAfx.h"

// What the process-exit shutdown does, done early: sets every registered worker's abort event,
// waits up to 5000 ms for them all while dispatching this thread's messages, and terminates
// (freezes) the workers still running, whose windows the system then destroys. Afterwards no
// worker runs program code again, so the objects their functions were bound to may go.
void StopRegisteredWorkers();
