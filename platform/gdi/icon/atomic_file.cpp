/*
 * Fills a uniquely named temporary file beside the target and renames it into place only after
 * every earlier step has succeeded.
 */
#include "gdi/icon/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::gdi {

namespace {

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept only part of the data, so the loop goes on with the rest.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return false;
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; the result should be readable like any new file.
    bool ok = ::fchmod(fd, 0644) == 0 && write_all(fd, bytes);
    // close comes first so that it runs even after a failed write, and its own error also prevents
    // the rename.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace platform::gdi
