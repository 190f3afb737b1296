// What the compiler writes: the C++ source that links the resources into a program, a .res
// file in the platform's format, and a make-style list of the files read.
#pragma once

#include "resource.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rc {

std::string cpp_source(const std::vector<Resource>& resources, const std::string& script_name);
std::string res_file(const std::vector<Resource>& resources);
std::string depfile(const std::string& output, const std::vector<std::filesystem::path>& inputs);

} // namespace rc
