// A private directory under the system's temporary one, removed with everything in it when the
// object goes (a harness keeps one for the whole process).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempDirectory {
public:
    explicit TempDirectory(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
