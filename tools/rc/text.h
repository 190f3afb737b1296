// String literals of a script: escapes, code pages, and UTF-16 as resources store text.
#pragma once

#include "lexer.h"

#include <string>

namespace rc {

inline constexpr int code_page_windows_1252 = 1252;
inline constexpr int code_page_utf8 = 65001;

bool is_supported_code_page(int code_page);

// The text of a string token in UTF-16.
std::u16string decode_string(const Token& token);

// The bytes of a narrow string token with its escapes applied, left in its code page.
std::string decode_bytes(const Token& token);

std::u16string to_utf16(std::string_view bytes, int code_page, const Location& where);
std::string to_utf8(std::u16string_view text);

// Resource names ignore case; the platform keeps them upper-cased.
std::u16string upper_ascii(std::u16string text);

} // namespace rc
