// A program's profile: values in an INI file under the user's configuration directory.
// Every call reads the file afresh and every change replaces it atomically, so several
// threads, and a crash at any moment, never leave a half-written file behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <platform/win32/types.h>

namespace platform::afx::profile {

// A profile name with a '/' is a path of its own; a bare name lives in
// $XDG_CONFIG_HOME/<app name>/ (by default ~/.config/<app name>/).
std::string file_path(std::string_view app_name, std::string_view profile_name);

// Missing section, entry or file, and a file that cannot be read, all give nullopt.
std::optional<std::string> read(const std::string& path, const char* section, const char* entry);

// entry NULL deletes the section, value NULL deletes the entry. FALSE with the last error set
// on bad names or values, or when the file cannot be read or written; the file is then as it was.
BOOL write(const std::string& path, const char* section, const char* entry, const char* value);

} // namespace platform::afx::profile
