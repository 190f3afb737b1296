// Little-endian binary output with the alignment rules of the platform's resource formats.
#pragma once

#include "resource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint32_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void bytes(const std::vector<std::uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void bytes(const std::string& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

    // UTF-16 text and its terminating zero.
    void text(const std::u16string& s) {
        for (char16_t c : s) u16(c);
        u16(0);
    }

    // The platform's "string or ordinal" field: 0xFFFF and the number, or the text.
    void id(const ResourceId& id) {
        if (id.is_name()) {
            text(id.name);
        } else {
            u16(0xFFFF);
            u16(id.ordinal);
        }
    }

    void align(std::size_t boundary) {
        while (bytes_.size() % boundary) u8(0);
    }

    void patch_u16(std::size_t at, std::uint32_t v) {
        bytes_[at] = static_cast<std::uint8_t>(v);
        bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }

    std::size_t size() const { return bytes_.size(); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace rc
