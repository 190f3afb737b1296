// Integer expressions of #if lines and of resource statements.
#pragma once

#include "lexer.h"

#include <cstdint>
#include <vector>

namespace rc {

// A style expression may say "NOT WS_VISIBLE" to take a bit away from the defaults of a
// statement; such bits are kept apart from the value.
struct Value {
    std::int64_t number = 0;
    std::uint32_t cleared = 0;
    bool is_long = false;  // written as a 32-bit number where 16 bits are the default

    std::uint32_t applied_to(std::uint32_t defaults) const {
        return (defaults & ~cleared) | static_cast<std::uint32_t>(number);
    }
};

enum class ExpressionMode {
    preprocessor,  // identifiers left after macro expansion are 0
    script,        // identifiers are errors, except NOT
};

// Reads one expression starting at tokens[pos] and leaves pos after it. `end` is where the
// tokens end, for "expected a number" at the end of the input.
Value read_expression(const std::vector<Token>& tokens, std::size_t& pos, ExpressionMode mode,
                      const Location& end);

// True if tokens[pos] can begin an expression.
bool starts_expression(const std::vector<Token>& tokens, std::size_t pos, ExpressionMode mode);

} // namespace rc
