// RIFF WAVE images: what PlaySound accepts as a sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform::backend {

struct WaveFormat {
    std::uint16_t format_tag = 0;  // 1 PCM
    std::uint16_t channels = 0;
    std::uint32_t samples_per_second = 0;
    std::uint16_t bits_per_sample = 0;
    std::span<const std::uint8_t> data;  // the samples
};

// The format and samples of a RIFF WAVE image with a "fmt " chunk before its "data" chunk;
// nullopt for anything else, or for chunks that run past the end of the image.
std::optional<WaveFormat> parse_wave(std::span<const std::uint8_t> image);

// The size a RIFF image declares for itself (8 + the RIFF chunk's size), read from its first
// 8 bytes; 0 when they are not a RIFF header.
std::size_t declared_riff_size(const std::uint8_t* header);

} // namespace platform::backend
