// A face at one size and style: its metrics and its cache of rasterised glyphs.
#pragma once

#include "gdi/text/face_lookup.h"
#include "gdi/text/font_metrics.h"
#include "gdi/text/glyph.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

struct FT_FaceRec_;  // FreeType's face; its headers stay out of the layer's own

namespace platform::gdi::text {

struct FontStyle {
    int height = -11;  // negative: character height; positive: cell height; 0: the default
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

class Font {
public:
    // Null when the file cannot be opened as a scalable face.
    static std::unique_ptr<Font> open(const FaceFile& file, const FontStyle& style);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontMetrics& metrics() const { return metrics_; }
    const FaceFile& file() const { return file_; }

    // Safe from any thread. The reference stays valid for the life of the font.
    const Glyph& glyph(char32_t c, RenderMode mode) const;
    int advance(char32_t c) const { return glyph(c, RenderMode::grey).advance; }

private:
    Font(FT_FaceRec_* face, const FaceFile& file, const FontStyle& style);
    Glyph rasterise(char32_t c, RenderMode mode) const;

    FT_FaceRec_* face_;
    const FaceFile file_;
    const bool embolden_;
    const bool oblique_;
    FontMetrics metrics_;

    mutable std::mutex face_mutex_;  // an FT_Face serves one thread at a time

    // Printable ASCII is looked up without a lock; everything else goes through the map.
    static constexpr char32_t fast_limit = 128;
    mutable std::array<std::atomic<const Glyph*>, 2 * fast_limit> fast_{};
    mutable std::shared_mutex glyphs_mutex_;
    mutable std::unordered_map<std::uint64_t, std::unique_ptr<const Glyph>> glyphs_;
};

} // namespace platform::gdi::text
