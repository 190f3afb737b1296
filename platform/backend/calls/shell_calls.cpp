// ShellExecuteExA: checks the request, then hands the target to the backend, which opens it
// with the user's handler (or, headless, records it).
#include <platform/win32/shell.h>

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "backend/backend.h"
#include "backend/link_opener.h"
#include "backend/settings.h"
#include "kernel/fail.h"

namespace {

struct Failure {
    int shell_error;  // SE_ERR_*, for hInstApp
    DWORD error;      // for GetLastError
    const char* reason;
};

constexpr Failure no_association{SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, "no handler for it"};
constexpr Failure file_not_found{SE_ERR_FNF, ERROR_FILE_NOT_FOUND, "file not found"};
constexpr Failure path_not_found{SE_ERR_PNF, ERROR_PATH_NOT_FOUND, "directory not found"};
constexpr Failure refused{SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED,
                          "refused: it would be read as an option"};
constexpr Failure access_denied{SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED, "access denied"};

// hInstApp holds a number in a handle, as on the platform; above 32 means success.
HINSTANCE shell_code(UINT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }
constexpr UINT_PTR success = 42;

// A missing or empty verb counts as "open", the default action.
bool is_open_verb(LPCSTR verb) {
    if (!verb || !*verb) return true;
    const std::string_view open = "open";
    std::string_view given = verb;
    if (given.size() != open.size()) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter ('O' 0x4F becomes 0x6F), so
    // "OPEN" and "Open" match too.
    for (std::size_t i = 0; i < open.size(); ++i)
        if ((given[i] | 0x20) != open[i]) return false;
    return true;
}

// "scheme:" with a scheme of two or more characters, so that a link goes to its handler
// as it is.
bool is_link(std::string_view target) {
    const auto colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(target[0])) return false;
    // Checks what stands between the first letter and the colon. A slash there fails, so "dir/a:b"
    // is a path.
    for (char c : target.substr(1, colon - 1))
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    return true;
}

// Returns nothing when the path exists. Otherwise errno is read before the second stat() can
// overwrite it.
std::optional<Failure> check_file(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return std::nullopt;
    if (errno == EACCES) return access_denied;
    // For "/docs/a.txt" the parent "/docs" is tested, which tells a missing file from a missing
    // directory. With no slash, or only the leading one, the parent is the current directory or
    // the root, so the file itself is what is missing.
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return file_not_found;
    return stat(path.substr(0, slash).c_str(), &info) == 0 ? file_not_found : path_not_found;
}

std::optional<Failure> open(const SHELLEXECUTEINFOA& info) {
    if (!is_open_verb(info.lpVerb)) return no_association;
    if (!info.lpFile || !*info.lpFile) return file_not_found;
    std::string target = info.lpFile;
    // Runs on the raw name, before links and paths part ways, so both kinds are checked.
    if (!platform::backend::acceptable_link_target(target)) return refused;
    if (!is_link(target)) {
        // Only a relative path is joined: "a.txt" with directory "/docs" becomes "/docs/a.txt".
        // Links never use lpDirectory.
        if (target.front() != '/' && info.lpDirectory && *info.lpDirectory)
            target = std::string(info.lpDirectory) + "/" + target;
        // The join may have changed the string, so the test is repeated on what will really be
        // opened.
        if (!platform::backend::acceptable_link_target(target)) return refused;
        if (auto failure = check_file(target)) return failure;
    }
    if (!platform::backend::backend().open_link(target)) return no_association;
    return std::nullopt;
}

} // namespace

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
    if (!info || (info->cbSize != sizeof(SHELLEXECUTEINFOA) && info->cbSize != 60))
        return platform::fail(ERROR_INVALID_PARAMETER);
    // No process handle is handed back, so the field is cleared on success and failure alike.
    info->hProcess = nullptr;
    const auto failure = open(*info);
    if (!failure) {
        info->hInstApp = shell_code(success);
        return TRUE;
    }
    // A failure is reported twice, as the SE_ERR_* number in hInstApp and as the last error.
    // SEE_MASK_FLAG_NO_UI silences only the notice.
    info->hInstApp = shell_code(static_cast<UINT_PTR>(failure->shell_error));
    if (!(info->fMask & SEE_MASK_FLAG_NO_UI))
        platform::backend::notice(std::string("cannot open ") +
                                  (info->lpFile ? info->lpFile : "nothing") + ": " +
                                  failure->reason);
    return platform::fail(failure->error);
}
