// UTF-16 text as resources hold it (little-endian, not necessarily aligned), and its UTF-8
// form for the A calls.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::user::resources {

// n UTF-16 units starting at bytes[0]; the caller has checked the length.
std::u16string utf16_at(std::span<const std::uint8_t> bytes, std::size_t n);

// An unpaired surrogate becomes U+FFFD.
std::string utf8_of(std::u16string_view text);

// The longest prefix of `text` of at most max_bytes bytes that ends on a character boundary.
std::size_t utf8_prefix(std::string_view text, std::size_t max_bytes);

} // namespace platform::user::resources
