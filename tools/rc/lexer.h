// Splits script text into tokens. A preprocessor line becomes one directive token holding its
// text, so "#include "res\x.rc2"" keeps its backslashes.
#pragma once

#include "error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

enum class TokenKind { identifier, number, string, punct, directive, invalid };

struct Token {
    TokenKind kind = TokenKind::invalid;
    // Identifier or operator spelling, the raw contents of a string (escapes not yet applied),
    // the text of a directive after '#', or why the token is invalid.
    std::string text;
    std::int64_t value = 0;
    bool is_long = false;    // a number with an L suffix
    bool wide = false;       // an L"..." string
    int code_page = 0;       // of a string, as set by #pragma code_page where it appeared
    Location where;

    bool is(TokenKind k, std::string_view s) const { return kind == k && text == s; }
    bool is_punct(std::string_view s) const { return is(TokenKind::punct, s); }
};

// Malformed pieces become invalid tokens rather than errors: text that is skipped by #if or
// ignored in a header never needs to be well formed.
std::vector<Token> tokenize(std::string_view text, const Location& start);

} // namespace rc
