// A fake xdg-open placed first on PATH for the whole test program, before any thread starts
// (so no test ever opens a real browser). Each run records its arguments in a file named
// after its process id: the count on the first line, then each argument ending in a NUL.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace backend_tests {

// The directory holding the fake; it also receives the records.
const std::string& fake_opener_directory();

// The arguments the fake received when it ran as process `pid`, once it has written them;
// nullopt if it has not within a few seconds.
std::optional<std::vector<std::string>> fake_opener_arguments(pid_t pid);

} // namespace backend_tests
