#include "backend/wave.h"

#include <algorithm>
#include <cstring>

namespace platform::backend {

namespace {

constexpr std::uint16_t pcm = 1;

std::uint32_t read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t read16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool tag_is(const std::uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

} // namespace

std::size_t declared_riff_size(const std::uint8_t* header) {
    if (!header || !tag_is(header, "RIFF")) return 0;
    return std::size_t{8} + read32(header + 4);
}

std::optional<WaveFormat> parse_wave(std::span<const std::uint8_t> image) {
    if (image.size() < 12 || !tag_is(image.data(), "RIFF") || !tag_is(image.data() + 8, "WAVE"))
        return std::nullopt;
    // A RIFF size larger than the image is a truncated file; one smaller ends the chunks early.
    const std::size_t end = std::min(image.size(), declared_riff_size(image.data()));
    if (end < 12) return std::nullopt;  // a RIFF size too small to hold even the "WAVE" tag
    WaveFormat format;
    bool have_format = false;
    std::size_t at = 12;
    while (end - at >= 8) {
        const std::uint8_t* chunk = image.data() + at;
        const std::size_t size = read32(chunk + 4);
        if (size > end - at - 8) return std::nullopt;
        const std::uint8_t* body = chunk + 8;
        if (tag_is(chunk, "fmt ")) {
            if (size < 16) return std::nullopt;
            format.format_tag = read16(body);
            format.channels = read16(body + 2);
            format.samples_per_second = read32(body + 4);
            format.bits_per_sample = read16(body + 14);
            if (format.channels == 0 || format.samples_per_second == 0) return std::nullopt;
            // PCM samples without bits could never be played, only miscounted.
            if (format.format_tag == pcm && (format.bits_per_sample == 0 || format.bits_per_sample > 32))
                return std::nullopt;
            have_format = true;
        } else if (tag_is(chunk, "data")) {
            if (!have_format) return std::nullopt;
            format.data = image.subspan(at + 8, size);
            return format;
        }
        // Chunks are padded to an even size.
        at += 8 + size + (size & 1);
        if (at > end) break;
    }
    return std::nullopt;
}

} // namespace platform::backend
