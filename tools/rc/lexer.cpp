/*
 * Turns source text into a flat list of tokens, each with the place where it began. The loop in
 * run() skips blanks and comments, then takes either a whole directive line as one token or a
 * single ordinary token. All scanning shares one position and one line count, which move together.
 * Bad input does not stop the scan: it becomes an invalid token whose text is the error message,
 * left for whoever reads the tokens to report.
 */
#include "lexer.h"

#include <cctype>
#include <cstring>

namespace rc {
namespace {

bool is_ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool is_ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Tried before the single characters, or <= would split in two. A lone = is in neither list and so
// becomes an invalid token.
constexpr std::string_view two_char_operators[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
constexpr std::string_view one_char_operators = ",|&~+-*/(){}!<>%^?:";

class Lexer {
public:
    Lexer(std::string_view text, const Location& start) : text_(text), where_(start) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        // True at the start of the text and after a newline; skip_space() only ever sets it and
        // this loop clears it after each token. So # opens a directive even behind indentation or
        // a comment, but not after another token.
        bool line_start = true;
        while (skip_space(line_start)) {
            if (line_start && peek() == '#') {
                tokens.push_back(directive());
            } else {
                tokens.push_back(token());
            }
            line_start = false;
        }
        return tokens;
    }

private:
    // Past the end this gives a zero character, so looking ahead needs no bounds check. A zero
    // byte in the text looks the same, which is why loops ask at_end() as well.
    char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool at_end() const { return pos_ >= text_.size(); }

    // The only place that moves pos_, so that no newline escapes the line count. The caller must
    // not be at the end of the text.
    void advance() {
        if (text_[pos_] == '\n') ++where_.line;
        ++pos_;
    }

    void skip_block_comment() {
        advance();
        advance();
        while (!at_end() && !(peek() == '*' && peek(1) == '/')) advance();
        if (!at_end()) {
            advance();
            advance();
        }
    }

    // Skips blanks, comments and line continuations; notes whether a new line began.
    // Returns false at the end of the text.
    bool skip_space(bool& line_start) {
        while (!at_end()) {
            char c = peek();
            if (c == '\n') {
                line_start = true;
                advance();
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                advance();
            } else if (c == '\\' && (peek(1) == '\n' || (peek(1) == '\r' && peek(2) == '\n'))) {
                advance();
            } else if (c == '/' && peek(1) == '/') {
                while (!at_end() && peek() != '\n') advance();
            } else if (c == '/' && peek(1) == '*') {
                skip_block_comment();
            } else {
                return true;
            }
        }
        return false;
    }

    // Stamps the current position, so it has to be called before the token's characters are
    // consumed; a token that spans lines then reports its first.
    Token make(TokenKind kind, std::string text) const {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.where = where_;
        return t;
    }

    // The rest of the logical line, comments removed, continuations joined.
    Token directive() {
        Token t = make(TokenKind::directive, {});
        // Drops the # itself, so the text begins with the directive's name.
        advance();
        // Holds the open quote character, or 0 outside quotes. Without it the // in "a//b" would
        // cut the line short.
        char quote = 0;
        while (!at_end() && peek() != '\n') {
            char c = peek();
            if (quote) {
                // The backslash is copied here and the character after it at the bottom of the
                // loop, without being compared with the quote; \" therefore does not close the
                // string.
                if (c == '\\' && peek(1) != '\n' && pos_ + 1 < text_.size()) {
                    t.text += c;
                    advance();
                    c = peek();
                } else if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '\\' && (peek(1) == '\n' || (peek(1) == '\r' && peek(2) == '\n'))) {
                while (peek() != '\n') advance();
                // Steps over the newline, which would otherwise end the loop and the directive.
                advance();
                t.text += ' ';
                continue;
            } else if (c == '/' && peek(1) == '/') {
                while (!at_end() && peek() != '\n') advance();
                break;
            } else if (c == '/' && peek(1) == '*') {
                skip_block_comment();
                t.text += ' ';
                continue;
            }
            if (c != '\r') t.text += c;
            advance();
        }
        while (!t.text.empty() && std::isspace(static_cast<unsigned char>(t.text.back()))) t.text.pop_back();
        // With both ends trimmed, "#  define X 1 " yields "define X 1", and a lone # yields an
        // empty text.
        std::size_t first = t.text.find_first_not_of(" \t");
        t.text.erase(0, first == std::string::npos ? t.text.size() : first);
        return t;
    }

    Token token() {
        char c = peek();
        // Has to come before the identifier test, since L also starts a name. The quote must
        // follow directly; with a blank between, L is an ordinary identifier.
        if ((c == 'L' || c == 'l') && peek(1) == '"') {
            advance();
            Token t = string_literal();
            t.wide = true;
            return t;
        }
        if (is_ident_start(c)) return identifier();
        if (std::isdigit(static_cast<unsigned char>(c))) return number();
        if (c == '"') return string_literal();
        if (c == '\'') return char_literal();
        for (std::string_view op : two_char_operators) {
            if (c == op[0] && peek(1) == op[1]) {
                advance();
                advance();
                return make(TokenKind::punct, std::string(op));
            }
        }
        Token t = one_char_operators.find(c) != std::string_view::npos
                      ? make(TokenKind::punct, std::string(1, c))
                      : make(TokenKind::invalid, std::string("unexpected character '") + c + "'");
        // The newline is never the character here, as skip_space() has consumed it, and stepping
        // on even after an unexpected character keeps run() from looping for ever.
        advance();
        return t;
    }

    Token identifier() {
        Token t = make(TokenKind::identifier, {});
        while (!at_end() && is_ident_char(peek())) {
            t.text += peek();
            advance();
        }
        return t;
    }

    // Decimal or 0x hexadecimal with optional L and U suffixes. A leading zero does not mean
    // octal, as in resource scripts.
    Token number() {
        Token t = make(TokenKind::number, {});
        std::string digits;
        // Takes letters too, so 12abc becomes one malformed number and not 12 followed by a name.
        while (!at_end() && is_ident_char(peek())) {
            digits += peek();
            advance();
        }
        t.text = digits;
        std::size_t end = digits.size();
        // Suffixes are stripped in any order and number; neither L nor U is a hexadecimal digit,
        // so no digit is lost. Only L marks the number as long.
        while (end > 0 && std::strchr("lLuU", digits[end - 1])) {
            if (digits[end - 1] == 'l' || digits[end - 1] == 'L') t.is_long = true;
            --end;
        }
        int base = 10;
        std::size_t begin = 0;
        // Needs a digit after the prefix. A bare 0x stays decimal and is then rejected at the x.
        if (end > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            begin = 2;
        }
        std::uint64_t value = 0;
        for (std::size_t i = begin; i < end; ++i) {
            int digit = std::isdigit(static_cast<unsigned char>(digits[i]))
                            ? digits[i] - '0'
                            : (std::isxdigit(static_cast<unsigned char>(digits[i]))
                                   ? std::tolower(static_cast<unsigned char>(digits[i])) - 'a' + 10
                                   : 99);
            if (digit >= base || begin == end) {
                t.kind = TokenKind::invalid;
                t.text = "malformed number '" + digits + "'";
                return t;
            }
            // Cutting to 32 bits at each step keeps the sum from overflowing and the low bits
            // right: 4294967297 ends as 1.
            value = (value * static_cast<unsigned>(base) + static_cast<unsigned>(digit)) & 0xFFFFFFFFu;
        }
        t.value = static_cast<std::int64_t>(value);
        return t;
    }

    // Contents are kept raw; a doubled quote stands for one quote, as in resource scripts.
    Token string_literal() {
        Token t = make(TokenKind::string, {});
        advance();
        for (;;) {
            // The newline is left in place, so the next line is still recognised as a new one.
            if (at_end() || peek() == '\n') {
                t.kind = TokenKind::invalid;
                t.text = "unterminated string";
                return t;
            }
            char c = peek();
            if (c == '"') {
                advance();
                if (peek() != '"') return t;
                // Both quotes stay in the text, so "a""b" is kept as a""b.
                t.text += "\"\"";
                advance();
                continue;
            }
            // Copies the backslash and lets the next character through unexamined, so \" does not
            // end the string.
            if (c == '\\' && peek(1) != '\n' && pos_ + 1 < text_.size()) {
                t.text += c;
                advance();
                c = peek();
            }
            t.text += c;
            advance();
        }
    }

    Token char_literal() {
        // A character constant is a number token, so 'A' can stand in an expression as 65.
        Token t = make(TokenKind::number, {});
        advance();
        if (peek() == '\\') advance();
        if (at_end() || peek() == '\n' || peek(1) != '\'') {
            t.kind = TokenKind::invalid;
            t.text = "malformed character constant";
            while (!at_end() && peek() != '\n') advance();
            return t;
        }
        // Going through unsigned char keeps bytes above 127 positive, in the range 0 to 255.
        t.value = static_cast<unsigned char>(peek());
        t.text = std::to_string(t.value);
        advance();
        advance();
        return t;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    Location where_;
};

} // namespace

// The first character counts as being on start's line. Tokens hold their own text, so the source
// may be released afterwards.
std::vector<Token> tokenize(std::string_view text, const Location& start) {
    return Lexer(text, start).run();
}

} // namespace rc
