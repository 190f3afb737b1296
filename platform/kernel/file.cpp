// Files: CreateFileA, ReadFile, WriteFile, DeleteFileA over POSIX descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kernel/fail.h"
#include "kernel/handles.h"

namespace platform::kernel {

namespace {

// Owns the descriptor and closes it when the last share goes, so a ReadFile or WriteFile in
// progress keeps it open even if the handle is closed meanwhile. Copying is deleted because two
// owners would close it twice.
class File final : public Object {
public:
    explicit File(int fd) : fd_(fd) {}
    ~File() override { ::close(fd_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return fd_; }

private:
    const int fd_;
};

bool exists(LPCSTR path) {
    struct stat info;
    return ::stat(path, &info) == 0;
}

// Looks only at the text before the last slash: for "a/b.txt" it checks that "a" is a directory. A
// bare name, or a file directly under the root, counts as having its parent.
bool parent_exists(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;
    struct stat info;
    return ::stat(path.substr(0, slash).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// `error` is a copy of errno, so the stat in parent_exists cannot disturb it. ENOENT alone is
// ambiguous: the missing part may be the file or its directory. Codes without a case, such as
// EISDIR, become ERROR_ACCESS_DENIED.
DWORD error_of(int error, LPCSTR path) {
    switch (error) {
    case ENOENT: return parent_exists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC: return ERROR_DISK_FULL;
    default: return ERROR_ACCESS_DENIED;
    }
}

// One creation mode: its open flags, and whether success must tell the caller that the file was
// there before.
struct Disposition {
    DWORD code;
    int flags;
    bool reports_existing;
};
constexpr Disposition dispositions[] = {
    {CREATE_NEW, O_CREAT | O_EXCL, false},
    {CREATE_ALWAYS, O_CREAT | O_TRUNC, true},
    {OPEN_EXISTING, 0, false},
    {OPEN_ALWAYS, O_CREAT, true},
    {TRUNCATE_EXISTING, O_TRUNC, false},
};

const Disposition* disposition_of(DWORD code) {
    for (const Disposition& d : dispositions)
        if (d.code == code) return &d;
    return nullptr;
}

// Access with neither bit set still gives O_RDONLY.
int access_flags(DWORD access) {
    const bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
    if (read && write) return O_RDWR;
    return write ? O_WRONLY : O_RDONLY;
}

} // namespace

} // namespace platform::kernel

namespace k = platform::kernel;

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE) {
    const k::Disposition* how = k::disposition_of(disposition);
    if (!path || !*path || !how) return platform::fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    if (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))
        return platform::fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    // Must run before open, since O_CREAT would make the file exist in any case.
    const bool existed = how->reports_existing && k::exists(path);
    const int fd = ::open(path, k::access_flags(access) | how->flags | O_CLOEXEC, 0666);
    if (fd < 0) return platform::fail(k::error_of(errno, path), INVALID_HANDLE_VALUE);
    // If the table is full, the only share of the File is dropped here, which closes the
    // descriptor.
    HANDLE handle = k::handles().insert(std::make_shared<k::File>(fd));
    if (!handle) return platform::fail(ERROR_NOT_ENOUGH_MEMORY, INVALID_HANDLE_VALUE);
    // Success sets the last error too: CREATE_ALWAYS over an old file returns a valid handle with
    // ERROR_ALREADY_EXISTS.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytes, LPDWORD written, LPOVERLAPPED overlapped) {
    auto file = k::handles().get<k::File>(handle);
    if (!file) return platform::fail(ERROR_INVALID_HANDLE);
    if (overlapped || (!buffer && bytes)) return platform::fail(ERROR_INVALID_PARAMETER);
    if (written) *written = 0;
    DWORD done = 0;
    while (done < bytes) {
        const ssize_t n = ::write(file->fd(), static_cast<const char*>(buffer) + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return platform::fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED);
        done += static_cast<DWORD>(n);
        // Updated after each partial write, so a later failure still leaves the count of bytes
        // already written.
        if (written) *written = done;
    }
    return TRUE;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytes, LPDWORD read, LPOVERLAPPED overlapped) {
    auto file = k::handles().get<k::File>(handle);
    if (!file) return platform::fail(ERROR_INVALID_HANDLE);
    if (overlapped || (!buffer && bytes)) return platform::fail(ERROR_INVALID_PARAMETER);
    if (read) *read = 0;
    DWORD done = 0;
    while (done < bytes) {
        const ssize_t n = ::read(file->fd(), static_cast<char*>(buffer) + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return platform::fail(ERROR_ACCESS_DENIED);
        // End of file is success with a short count: asking for 100 bytes of a 30-byte file reads
        // 30, then 0, and returns TRUE with *read at 30.
        if (n == 0) break;
        done += static_cast<DWORD>(n);
        if (read) *read = done;
    }
    return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
    if (!path || !*path) return platform::fail(ERROR_INVALID_PARAMETER);
    if (::unlink(path) != 0) return platform::fail(k::error_of(errno, path));
    return TRUE;
}
