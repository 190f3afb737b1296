// One run of the compiler proper: a script preprocessed and parsed into its resources, as
// tandro_rc does before it writes them out.
#pragma once

#include "resource.h"
#include "text.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace rc {

struct CompileOptions {
    std::vector<std::filesystem::path> include_dirs;
    std::vector<std::pair<std::string, std::string>> defines;  // name, value ("" means 1)
    int code_page = code_page_windows_1252;
    std::uint16_t language = 0x0409;  // English (United States), for a script that does not say
};

struct Compilation {
    std::vector<Resource> resources;
    std::vector<std::filesystem::path> dependencies;  // every file read
};

// Throws CompileError for a malformed script.
Compilation compile(const std::filesystem::path& script, const CompileOptions& options);

} // namespace rc
