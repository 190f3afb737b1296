// SIGINT and SIGTERM end the program the way closing its main window does. The handler only
// writes to an eventfd (async-signal-safe); a watcher thread of its own calls `on_signal`.
// The first signal asks; a second one, if the program has not ended, ends it as the signal
// normally would. A signal the program ignores or handles itself is left alone.
#pragma once

namespace platform::backend {

// Once per process; later calls do nothing. False when nothing could be installed.
bool watch_close_signals(void (*on_signal)());

} // namespace platform::backend
