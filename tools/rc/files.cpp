#include "files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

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
    if (portable.empty()) return std::nullopt;
    const fs::path relative(portable);
    if (relative.is_absolute()) return resolve(relative.root_path(), relative.relative_path());
    if (auto found = resolve(first_dir.empty() ? fs::path(".") : first_dir, relative)) return found;
    for (const fs::path& dir : include_dirs_) {
        if (auto found = resolve(dir, relative)) return found;
    }
    return std::nullopt;
}

std::string Files::read(const fs::path& path, const Location& where) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(where, "cannot read '" + path.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) fail(where, "cannot read '" + path.string() + "'");
    if (std::find(dependencies_.begin(), dependencies_.end(), path) == dependencies_.end()) {
        dependencies_.push_back(path);
    }
    return std::move(text).str();
}

} // namespace rc
