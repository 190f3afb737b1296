// Writing a whole file so that it appears complete or not at all.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::gdi {

// Writes the bytes to a temporary file in the target's directory and renames it over the
// target. On any failure the temporary file is removed and the target is left as it was.
bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace platform::gdi
