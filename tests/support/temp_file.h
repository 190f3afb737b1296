// A file of given bytes in the temporary directory, removed when it goes (also when an
// assertion ends the test early). The name carries the process id: CTest runs the tests of a
// program side by side.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

class TempFile {
public:
    TempFile(const std::string& stem, const std::string& extension, std::vector<std::uint8_t> bytes)
        : path_((std::filesystem::temp_directory_path() /
                 (stem + "_" + std::to_string(::getpid()) + extension))
                    .string()),
          bytes_(std::move(bytes)) {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const char* path() const { return path_.c_str(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::string path_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace test_support
