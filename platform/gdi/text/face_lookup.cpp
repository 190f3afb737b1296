#include "gdi/text/face_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <tuple>

namespace platform::gdi::text {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Faces of the platform that the program names, directly or through stock fonts.
constexpr std::array<std::string_view, 9> platform_sans_faces = {
    "", "ms sans serif", "tahoma", "ms shell dlg", "ms shell dlg 2", "system",
    "microsoft sans serif", "arial", "segoe ui"};

// Liberation Sans shares Arial's metrics, which are closest to the dialog faces.
constexpr std::array<std::string_view, 2> sans_candidates = {"Liberation Sans", "DejaVu Sans"};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool has_family(FcPattern* match, std::string_view family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (lower(reinterpret_cast<const char*>(value)) == lower(family)) return true;
    return false;
}

Pattern match(std::string_view family, int weight, bool italic) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

std::optional<FaceFile> describe(FcPattern* m) {
    FcChar8* file = nullptr;
    if (!m || FcPatternGetString(m, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FaceFile face;
    face.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(m, FC_INDEX, 0, &face.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(m, FC_FAMILY, 0, &family) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(family);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(m, FC_SLANT, 0, &slant);
    face.bold = weight >= FC_WEIGHT_DEMIBOLD;
    face.italic = slant != FC_SLANT_ROMAN;
    return face;
}

std::optional<FaceFile> look_up(const FaceRequest& request) {
    const std::string name = lower(request.name);
    if (std::ranges::find(platform_sans_faces, name) != platform_sans_faces.end()) {
        for (std::string_view candidate : sans_candidates) {
            Pattern m = match(candidate, request.weight, request.italic);
            if (m && has_family(m.get(), candidate)) return describe(m.get());
        }
        return describe(match("sans-serif", request.weight, request.italic).get());
    }
    return describe(match(request.name, request.weight, request.italic).get());
}

struct Cache {
    std::mutex mutex;
    std::map<std::tuple<std::string, int, bool>, std::optional<FaceFile>> faces;
};

Cache& cache() {
    static Cache* instance = new Cache;  // outlives exit-time code that still draws
    return *instance;
}

} // namespace

std::optional<FaceFile> find_face(const FaceRequest& request) {
    Cache& c = cache();
    // Bold and regular are the only weights our faces come in; the bucket keeps the cache small.
    auto key = std::make_tuple(lower(request.name), request.weight >= 600 ? 700 : 400,
                               request.italic);
    std::lock_guard lock(c.mutex);
    if (auto it = c.faces.find(key); it != c.faces.end()) return it->second;
    FaceRequest bucketed = request;
    bucketed.weight = std::get<1>(key);
    return c.faces.emplace(std::move(key), look_up(bucketed)).first->second;
}

} // namespace platform::gdi::text

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a block while parsing its configuration files, once per process; that is
// not ours to free, and every program that draws text would otherwise fail its leak check.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
