// Whole-file reads, and writes that replace a file atomically: readers and a crash at any
// moment see either the old contents or the new, never a mixture or a truncated file.
#pragma once

#include <cstddef>
#include <string>

namespace platform::afx {

struct FileRead {
    enum class Status { ok, missing, failed } status;
    std::string contents;
    int error = 0;  // errno when failed
};

// A file larger than `limit` bytes is not read: failed with EFBIG.
FileRead read_whole_file(const std::string& path, std::size_t limit);

// Writes a temporary file in the same directory, flushes it to disk, renames it over path and
// flushes the directory. Returns 0 or the errno of the step that failed (path is then untouched).
int replace_file(const std::string& path, const std::string& contents);

// Creates the directory and its missing parents. Returns 0 or an errno.
int make_directories(const std::string& path);

} // namespace platform::afx
