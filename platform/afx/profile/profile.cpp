#include "afx/profile/profile.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

#include "afx/profile/file_io.h"
#include "afx/profile/ini_document.h"
#include "kernel/fail.h"
#include "kernel/layer_scope.h"

namespace platform::afx::profile {
namespace {

constexpr DWORD error_disk_full = 112;
constexpr DWORD error_write_fault = 29;
constexpr DWORD error_file_too_large = 223;

// Far beyond any profile (the platform's own once stopped at 64 KiB), and small enough that a
// file of nothing but line ends, held line by line, stays within tens of megabytes.
constexpr std::size_t max_file_size = 1 << 20;

DWORD win32_error(int error) {
    static constexpr struct { int posix; DWORD win32; } table[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND},  {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},   {EPERM, ERROR_ACCESS_DENIED},
        {EROFS, ERROR_ACCESS_DENIED},    {EISDIR, ERROR_ACCESS_DENIED},
        {ENOSPC, error_disk_full},       {EDQUOT, error_disk_full},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY}, {ENAMETOOLONG, ERROR_PATH_NOT_FOUND},
        {EFBIG, error_file_too_large},
    };
    for (const auto& row : table)
        if (row.posix == error) return row.win32;
    return error_write_fault;
}

std::string home_directory() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->pw_dir;
    return "/tmp";
}

std::string config_directory() {
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
    return home_directory() + "/.config";
}

// Read-modify-write must not interleave between threads of the process.
std::mutex& write_lock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::string parent_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

} // namespace

std::string file_path(std::string_view app_name, std::string_view profile_name) {
    std::string name(profile_name);
    if (name.find('/') != std::string::npos) return name;
    std::string folder(app_name.empty() ? profile_name : app_name);
    for (char& c : folder)
        if (c == '/') c = '_';
    return config_directory() + "/" + folder + "/" + name;
}

std::optional<std::string> read(const std::string& path, const char* section, const char* entry) {
    if (!section || !entry) return std::nullopt;
    const FileRead file = read_whole_file(path, max_file_size);
    if (file.status != FileRead::Status::ok) return std::nullopt;
    return IniDocument::parse(file.contents).get(section, entry);
}

BOOL write(const std::string& path, const char* section, const char* entry, const char* value) {
    if (!section || !IniDocument::valid_section(section) ||
        (entry && !IniDocument::valid_entry(entry)) || (value && !IniDocument::valid_value(value)))
        return platform::fail(ERROR_INVALID_PARAMETER);

    kernel::LayerScope scope;
    std::lock_guard lock(write_lock());
    FileRead file = read_whole_file(path, max_file_size);
    // Replacing a file we could not read would throw its contents away.
    if (file.status == FileRead::Status::failed) return platform::fail(win32_error(file.error));

    IniDocument doc = IniDocument::parse(file.contents);
    const std::string before = doc.text();
    if (!entry) {
        doc.remove_section(section);
    } else if (!value) {
        doc.remove_entry(section, entry);
    } else {
        doc.set(section, entry, value);
    }
    std::string after = doc.text();
    if (after == before && file.status == FileRead::Status::ok) return TRUE;
    if (file.status == FileRead::Status::missing && (!entry || !value)) return TRUE;
    // A file the next call could not read would lose every value in it.
    if (after.size() > max_file_size) return platform::fail(error_file_too_large);

    if (const std::string dir = parent_of(path); !dir.empty()) {
        if (const int error = make_directories(dir)) return platform::fail(win32_error(error));
    }
    if (const int error = replace_file(path, after)) return platform::fail(win32_error(error));
    return TRUE;
}

} // namespace platform::afx::profile
