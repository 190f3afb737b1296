/*
 * Reads a whole file into memory under a size limit, replaces a file through a temporary one, and
 * creates directory chains. The POSIX descriptors it opens are closed on every return path by a
 * small owner type. Failures travel back as errno values instead of exceptions, so each one is
 * copied before another call can overwrite it. Replacing depends on its order: write, set the
 * mode, sync, close, then rename.
 */
#include "afx/profile/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace platform::afx {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }

    int get() const { return fd_; }
    // Zero is a valid descriptor, so the test is for a negative number and not for zero.
    explicit operator bool() const { return fd_ >= 0; }
    // Closing can report a delayed write error, so the writer checks it.
    int close() { return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno; }

private:
    int fd_;
};

// One write may take only part of the data, so the loop goes on from the count already done; a
// signal that interrupts it is no failure.
int write_all(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string parent_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A replaced file keeps its mode; a new one stays private to the user, as mkostemp made it.
mode_t mode_for(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0600;
}

} // namespace

// A missing file has its own status so that a caller can start from an empty document, while other
// failures must stop it from overwriting. The contents never grow past the limit, so the
// subtraction in the size check can't wrap.
FileRead read_whole_file(const std::string& path, std::size_t limit) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        const int error = errno;
        if (error == ENOENT) return {FileRead::Status::missing, {}, 0};
        return {FileRead::Status::failed, {}, error};
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return {FileRead::Status::failed, {}, errno};
        }
        // Counted as it is read: the size a stat gives may change while reading.
        if (static_cast<std::size_t>(n) > limit - contents.size()) return {FileRead::Status::failed, {}, EFBIG};
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    return {FileRead::Status::ok, std::move(contents), 0};
}

int replace_file(const std::string& path, const std::string& contents) {
    std::string temp = path + ".XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) return errno;
    int error = write_all(fd.get(), contents);
    // The mode is looked up before the rename, while path still names the old file.
    if (!error && ::fchmod(fd.get(), mode_for(path)) != 0) error = errno;
    if (!error && ::fsync(fd.get()) != 0) error = errno;
    if (!error) error = fd.close();
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename is durable only once the directory itself is on disk.
    Descriptor dir(::open(parent_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
    return 0;
}

int make_directories(const std::string& path) {
    // The search starts at index 1 to skip the root slash: "/a/b" makes "/a", then "/a/b".
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string prefix = path.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (at == std::string::npos) break;
    }
    // EEXIST is also what a plain file of that name gives, so the end result is checked.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

} // namespace platform::afx
