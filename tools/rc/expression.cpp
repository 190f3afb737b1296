/*
 * Evaluates an expression straight from the token list by recursive descent, without building a
 * tree. Control runs from conditional() through binary(), once per strength level, to unary() and
 * primary(), which comes back to conditional() for parentheses. The methods share the caller's
 * pos, so each one leaves it on the first token it did not use. Every problem is thrown through
 * fail(), and pos then stays wherever reading stopped.
 */
#include "expression.h"

#include <array>
#include <span>
#include <string_view>

namespace rc {
namespace {

// Binary operators by binding strength, weakest first, as in C.
constexpr std::array<std::array<std::string_view, 4>, 9> binary_levels = {{
    {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"<<", ">>"},
    {"+", "-"},
}};
// Stands apart from the table as one further level, 9, the strongest; binary_operator() picks it
// when the level is past the table.
constexpr std::array<std::string_view, 3> multiplicative = {"*", "/", "%"};

// Tests for the keyword NOT itself, in capitals only; it does not mean "is no keyword".
bool is_not_keyword(const Token& t) { return t.kind == TokenKind::identifier && t.text == "NOT"; }

class Reader {
public:
    Reader(const std::vector<Token>& tokens, std::size_t& pos, ExpressionMode mode, const Location& end)
        : tokens_(tokens), pos_(pos), mode_(mode), end_(end) {}

    // Both branches are read whichever is chosen, because pos_ has to pass them. The third operand
    // recurses, so a ? b : c ? d : e groups to the right. Bits cleared in the condition are
    // dropped.
    Value conditional() {
        Value condition = binary(0);
        if (!at_punct("?")) return condition;
        const Nesting nesting = enter();
        ++pos_;
        Value yes = conditional();
        expect(":");
        Value no = conditional();
        return condition.number ? yes : no;
    }

private:
    // Each nesting costs stack; a script has no business going this deep.
    struct Nesting {
        int& depth;
        ~Nesting() { --depth; }
    };
    // The returned guard is built in place, so its destructor lowers the depth just once, when the
    // caller's scope ends. Callers must keep it in a named variable; a discarded one would undo
    // the count at once.
    Nesting enter() {
        if (++depth_ > max_depth) fail(here(), "expression nested too deeply");
        return Nesting{depth_};
    }

    const Token* peek() const { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }
    bool at_punct(std::string_view op) const { return peek() && peek()->is_punct(op); }
    // At the end of the tokens there is no token to blame, so the caller's end position is used.
    const Location& here() const { return peek() ? peek()->where : end_; }

    void expect(std::string_view op) {
        if (!at_punct(op)) fail(here(), "expected '" + std::string(op) + "'");
        ++pos_;
    }

    std::string_view binary_operator(std::size_t level) const {
        const Token* t = peek();
        if (!t || t->kind != TokenKind::punct) return {};
        const auto ops = level < binary_levels.size() ? std::span<const std::string_view>(binary_levels[level])
                                                      : std::span<const std::string_view>(multiplicative);
        for (std::string_view op : ops) {
            // Rows shorter than four are padded with empty entries, which are passed over; an
            // empty result tells binary() that no operator of this level follows.
            if (!op.empty() && t->text == op) return op;
        }
        return {};
    }

    // Levels 0 to 8 are the table, 9 is multiplicative and 10 goes to unary(). The loop makes
    // operators group to the left: in 10 - 4 - 3 the right operand is read one level up as 4, left
    // becomes 6, and the next round gives 3.
    Value binary(std::size_t level) {
        if (level > binary_levels.size()) return unary();
        Value left = binary(level + 1);
        for (std::string_view op = binary_operator(level); !op.empty(); op = binary_operator(level)) {
            // Taken before stepping past the operator, so a division by zero is reported at the
            // operator.
            const Location where = here();
            ++pos_;
            Value right = binary(level + 1);
            // The shift count is masked to 0..63 in combine(), since a larger or negative one is
            // undefined in C++.
            left = combine(left, op, right, where);
        }
        return left;
    }

    static Value combine(const Value& a, std::string_view op, const Value& b, const Location& where) {
        const std::int64_t x = a.number, y = b.number;
        std::int64_t r = 0;
        if (op == "||") r = x || y;
        else if (op == "&&") r = x && y;
        else if (op == "|") r = x | y;
        else if (op == "^") r = x ^ y;
        else if (op == "&") r = x & y;
        else if (op == "==") r = x == y;
        else if (op == "!=") r = x != y;
        else if (op == "<") r = x < y;
        else if (op == ">") r = x > y;
        else if (op == "<=") r = x <= y;
        else if (op == ">=") r = x >= y;
        else if (op == "<<") r = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << (y & 63));
        else if (op == ">>") r = x >> (y & 63);
        // Operands are up to 32 bits unsigned, so a product may not fit; unsigned arithmetic
        // wraps and keeps the low 32 bits right.
        else if (op == "+") r = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y));
        else if (op == "-") r = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y));
        else if (op == "*") r = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y));
        else {
            if (y == 0) fail(where, "division by zero");
            // The 64-bit operands keep -2147483648 / -1 from overflowing; the quotient 2147483648
            // is cut back to 32 bits below.
            r = op == "/" ? x / y : x % y;
        }
        // Keep to the 32 bits the platform's resource tools compute with, sign-extended.
        r = static_cast<std::int32_t>(static_cast<std::uint32_t>(r & 0xFFFFFFFF));
        // Cleared bits gather from both sides whatever the operator. 5 | NOT 2 gives number 5 and
        // cleared 2, and applied to defaults 10 that makes (10 & ~2) | 5 = 13.
        return Value{r, a.cleared | b.cleared, a.is_long || b.is_long};
    }

    Value unary() {
        const Token* t = peek();
        if (!t) fail(end_, "expected a number");
        if (mode_ == ExpressionMode::script && is_not_keyword(*t)) {
            const Nesting nesting = enter();
            ++pos_;
            Value operand = unary();
            // The operand's value moves into the cleared bits and the number becomes 0, so joining
            // it with | adds nothing. NOT takes just one unary operand: NOT 2 | 4 clears 2 and
            // sets 4.
            return Value{0, static_cast<std::uint32_t>(operand.number) | operand.cleared, operand.is_long};
        }
        if (t->kind == TokenKind::punct && (t->text == "-" || t->text == "+" || t->text == "~" || t->text == "!")) {
            const Nesting nesting = enter();
            const std::string op = t->text;
            ++pos_;
            Value v = unary();
            v.number = op == "-" ? -v.number : op == "~" ? ~v.number : op == "!" ? !v.number : v.number;
            // Cut to 32 bits and sign-extended as in combine(), so ~0 is -1.
            v.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.number & 0xFFFFFFFF));
            return v;
        }
        return primary();
    }

    Value primary() {
        // unary() has already made sure that a token is there.
        const Token& t = *peek();
        switch (t.kind) {
        case TokenKind::number:
            ++pos_;
            return Value{t.value, 0, t.is_long};
        case TokenKind::identifier:
            if (mode_ == ExpressionMode::script) fail(t.where, "undefined symbol '" + t.text + "'");
            ++pos_;
            return Value{};
        case TokenKind::punct:
            if (t.text == "(") {
                const Nesting nesting = enter();
                ++pos_;
                Value v = conditional();
                expect(")");
                return v;
            }
            break;
        case TokenKind::invalid:
            // For an invalid token the lexer put the error message into the text, so it is
            // reported as it stands.
            fail(t.where, t.text);
        default:
            break;
        }
        fail(t.where, "expected a number");
    }

    const std::vector<Token>& tokens_;
    std::size_t& pos_;
    ExpressionMode mode_;
    const Location& end_;
    int depth_ = 0;
    static constexpr int max_depth = 256;
};

} // namespace

// Each call gets a new Reader, so nesting is counted per expression. Tokens after the expression,
// such as a comma, are left for the caller.
Value read_expression(const std::vector<Token>& tokens, std::size_t& pos, ExpressionMode mode,
                      const Location& end) {
    return Reader(tokens, pos, mode, end).conditional();
}

// Looks without consuming. In script mode a plain identifier gives false, so a caller can tell it
// from an operand before read_expression() would reject it.
bool starts_expression(const std::vector<Token>& tokens, std::size_t pos, ExpressionMode mode) {
    if (pos >= tokens.size()) return false;
    const Token& t = tokens[pos];
    if (t.kind == TokenKind::number) return true;
    if (t.kind == TokenKind::identifier) return mode == ExpressionMode::preprocessor || is_not_keyword(t);
    return t.is_punct("(") || t.is_punct("-") || t.is_punct("+") || t.is_punct("~") || t.is_punct("!");
}

} // namespace rc
