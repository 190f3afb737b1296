// Stopping other threads: TerminateThread freezes a thread for good, SuspendThread holds it
// until ResumeThread. A thread only ever stops where it holds none of the layer's locks: at
// once when it runs program code (a signal interrupts it), else when it leaves its outermost
// LayerScope, or inside a wait or Sleep of the layer.
#pragma once

#include "kernel/thread.h"

namespace platform::kernel {

// Freezes the calling thread for good: it never runs another instruction of program code.
[[noreturn]] void freeze_calling_thread();

// The safe point: freezes the calling thread if it was terminated, and holds it while it is
// suspended. Call with none of the layer's locks held.
void honour_stop_requests();

// Asks `thread` to stop, or lets it go on, and wakes it if it sleeps in the layer. Wait lock
// held.
void set_stop_request(Thread& thread, bool stop);

// Interrupts `target` (not the calling thread) so that it honours a stop request made under
// the wait lock, and waits a short while until it no longer runs program code.
void interrupt(Thread& target);

// Waits, a second at most, until terminated `target` has frozen: until then it may still run
// layer code (leaving a wait, a spin, a LayerScope) that reads its queue and windows.
void await_frozen(Thread& target);

} // namespace platform::kernel
