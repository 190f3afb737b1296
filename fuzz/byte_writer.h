// Builds little-endian binary images (templates, resources) for a harness to read back.
#pragma once

#include <cstdint>
#include <vector>

class ByteWriter {
public:
    std::vector<std::uint8_t> bytes;

    void byte(std::uint8_t v) { bytes.push_back(v); }
    void word(std::uint16_t v) {
        byte(static_cast<std::uint8_t>(v & 0xFF));
        byte(static_cast<std::uint8_t>(v >> 8));
    }
    void dword(std::uint32_t v) {
        word(static_cast<std::uint16_t>(v & 0xFFFF));
        word(static_cast<std::uint16_t>(v >> 16));
    }
    void align() {
        while (bytes.size() % 4) byte(0);
    }
};
