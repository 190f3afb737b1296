// Opening a file or link with the user's handler: xdg-open with the target as its one
// argument, started directly (never through a shell), so no character of the target can run
// a command.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace platform::backend {

// False for a target xdg-open would misread: empty, or starting with '-' (an option).
bool acceptable_link_target(const std::string& target);

// Starts xdg-open (found through PATH) in a process group of its own, so that the terminal's
// Ctrl+C for the program does not reach the browser it starts. The child is reaped when it
// ends, so none is left a zombie. Returns its process id, or nullopt when the target is not
// acceptable or xdg-open cannot be started.
std::optional<pid_t> spawn_opener(const std::string& target);

} // namespace platform::backend
