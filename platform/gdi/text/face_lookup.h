// Finding the installed font file for a logical font's face name, weight and slant.
#pragma once

#include <optional>
#include <string>

namespace platform::gdi::text {

struct FaceRequest {
    std::string name;  // as the program wrote it; empty means the default face
    int weight = 400;  // FW_* scale
    bool italic = false;
};

struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
    bool bold = false;    // the file itself is bold, so no emboldening is needed
    bool italic = false;  // the file itself is slanted
};

// The platform's dialog and system faces do not exist here; they go to an installed sans face
// chosen for the closest proportions. Other names go through fontconfig's own aliases.
// Results are cached for the life of the process. Empty only if no font is installed at all.
std::optional<FaceFile> find_face(const FaceRequest& request);

} // namespace platform::gdi::text
