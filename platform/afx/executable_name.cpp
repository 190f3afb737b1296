/*
 * Derives a short program name from the path of the running executable, falling back on the C
 * library's own record when the link cannot be read.
 */
#include "afx/executable_name.h"

#include <cerrno>
#include <limits.h>
#include <unistd.h>

namespace platform::afx {

std::string executable_name() {
    char path[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string name = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : program_invocation_short_name;
    if (const std::size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    // Only the last extension goes: "demo.tar.gz" becomes "demo.tar". A leading dot is kept, so
    // ".demo" does not turn into an empty name.
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name.empty() ? std::string("program") : name;
}

} // namespace platform::afx
