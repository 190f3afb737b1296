// Finding and reading the files a script names. Names are written for the platform: with
// backslashes and in any case, so both are forgiven.
#pragma once

#include "error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

class Files {
public:
    explicit Files(std::vector<std::filesystem::path> include_dirs)
        : include_dirs_(std::move(include_dirs)) {}

    // Looks in `first_dir`, then in each include directory.
    std::optional<std::filesystem::path> find(std::string_view name,
                                              const std::filesystem::path& first_dir) const;

    // Reads a whole file and remembers it as a dependency of the output.
    std::string read(const std::filesystem::path& path, const Location& where);

    const std::vector<std::filesystem::path>& dependencies() const { return dependencies_; }

private:
    std::vector<std::filesystem::path> include_dirs_;
    std::vector<std::filesystem::path> dependencies_;
};

} // namespace rc
