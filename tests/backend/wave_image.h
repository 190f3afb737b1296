// Small RIFF WAVE images for the sound tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/little_endian.h"

namespace backend_tests {

using test_support::put16;
using test_support::put32;

inline void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// 8-bit mono PCM at 8000 samples a second, `milliseconds` long, with `extra` chunks (already
// encoded) between the format and the samples.
inline std::vector<std::uint8_t> wave(int milliseconds,
                                      const std::vector<std::uint8_t>& extra = {}) {
    const std::uint32_t samples = 8u * static_cast<std::uint32_t>(milliseconds);
    std::vector<std::uint8_t> out;
    put_tag(out, "RIFF");
    put32(out, 4 + 24 + static_cast<std::uint32_t>(extra.size()) + 8 + samples);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);     // PCM
    put16(out, 1);     // mono
    put32(out, 8000);  // samples a second
    put32(out, 8000);  // bytes a second
    put16(out, 1);     // block align
    put16(out, 8);     // bits a sample
    for (std::uint8_t b : extra) out.push_back(b);
    put_tag(out, "data");
    put32(out, samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        out.push_back(static_cast<std::uint8_t>(128 + (i % 16) * 4));
    return out;
}

} // namespace backend_tests
