#include "files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rc {
namespace fs = std::filesystem;
namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Walks the relative path one part at a time, taking the first entry that matches in any case
// where the exact name does not exist.
std::optional<fs::path> resolve(const fs::path& dir, const fs::path& relative) {
    fs::path current = dir;
    std::error_code ec;
    for (const fs::path& part : relative) {
        if (part == ".") continue;
        fs::path exact = current / part;
        if (part == ".." || fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        std::optional<fs::path> match;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (same_ignoring_case(it->path().filename().string(), part.string())) {
                match = it->path();
                break;
            }
        }
        if (!match) return std::nullopt;
        current = *match;
    }
    if (!fs::is_regular_file(current, ec)) return std::nullopt;
    return current.lexically_normal();
}

} // namespace

std::optional<fs::path> Files::find(std::string_view name, const fs::path& first_dir) const {
    std::string portable(name);
    std::replace(portable.begin(), portable.end(), '\\', '/');
    // The file system would stop reading a name at a zero byte and find another file.
    if (portable.empty() || portable.find('\0') != std::string::npos) return std::nullopt;
    const fs::path relative(portable);
    if (relative.is_absolute()) return resolve(relative.root_path(), relative.relative_path());
    if (auto found = resolve(first_dir.empty() ? fs::path(".") : first_dir, relative)) return found;
    for (const fs::path& dir : include_dirs_) {
        if (auto found = resolve(dir, relative)) return found;
    }
    return std::nullopt;
}

std::string Files::read(const fs::path& path, const Location& where) {
    // Each byte of a resource becomes several in the generated source, and no compiler takes
    // a source of gigabytes; a larger file is a mistake.
    constexpr std::size_t max_size = std::size_t{256} << 20;
    const auto cannot_read = [&] { fail(where, "cannot read '" + path.string() + "'"); };
    // Not blocking, and only a regular file once open: a kernel log or a pipe slipped in
    // under the name would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) cannot_read();
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) cannot_read();
    std::string text;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) cannot_read();
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.size() > max_size) fail(where, "'" + path.string() + "' is larger than 256 MiB");
    }
    if (std::find(dependencies_.begin(), dependencies_.end(), path) == dependencies_.end()) {
        dependencies_.push_back(path);
    }
    return text;
}

} // namespace rc
