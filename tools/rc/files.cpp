#include "files.h"

#include <algorithm>
#include <cctype>
#include <fstream>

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
    // a source of gigabytes; a larger file is a mistake (or a device that never ends).
    constexpr std::size_t max_size = std::size_t{256} << 20;
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(where, "cannot read '" + path.string() + "'");
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > max_size) fail(where, "'" + path.string() + "' is larger than 256 MiB");
    }
    if (in.bad()) fail(where, "cannot read '" + path.string() + "'");
    if (std::find(dependencies_.begin(), dependencies_.end(), path) == dependencies_.end()) {
        dependencies_.push_back(path);
    }
    return text;
}

} // namespace rc
