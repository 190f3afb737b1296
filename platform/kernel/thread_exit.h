// Other layers' clean-up for a thread that ends (the window layer destroys its windows).
// A hook runs on the ending thread when it ends normally (its start routine returned, it
// called ExitThread, or a thread the layer did not start finished), and on the terminating
// thread after TerminateThread, once the target is frozen. Hooks run before the thread object
// is signalled, except after TerminateThread, which signals at once. Hooks run with no lock of
// the layer held, in the order they were added; they are never removed.
#pragma once

#include <functional>

#include <platform/win32/types.h>

namespace platform::kernel {

using ThreadExitHook = std::function<void(DWORD thread_id)>;

void on_thread_exit(ThreadExitHook hook);

void run_thread_exit_hooks(DWORD thread_id);

} // namespace platform::kernel
