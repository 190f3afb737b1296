// Reads the statements of a preprocessed script, one resource at a time. The reading of each
// kind of resource lives in its own file (statements.h); this class holds what they share.
#pragma once

#include "expression.h"
#include "files.h"
#include "resource.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace rc {

class StringTable;

// What every resource statement starts with.
struct Header {
    ResourceId name;
    std::uint16_t language;
    Location where;
};

class Parser {
public:
    Parser(std::vector<Token> tokens, Files& files, std::filesystem::path script_dir,
           Location end, std::uint16_t language);

    // Reads the whole script; the resources are in `resources()` afterwards.
    void run();
    ResourceSet& resources() { return resources_; }

    const Token* peek(std::size_t ahead = 0) const;
    const Token& next();
    bool at_end() const { return pos_ >= tokens_.size(); }
    const Location& here() const;
    // At the current token; a token the lexer could not read reports its own problem, and
    // the end of the script says so.
    [[noreturn]] void error(const std::string& message) const;

    // Keywords ignore case, as the platform's compiler does.
    bool at_keyword(std::string_view keyword) const;
    bool accept_keyword(std::string_view keyword);
    bool at_punct(std::string_view p) const;
    bool accept_punct(std::string_view p);
    void expect_comma();

    void expect_begin();
    bool accept_end();  // true, and consumed, at END or '}'

    bool at_expression() const;
    Value expression();
    std::int64_t number(std::string_view what);
    std::uint16_t word(std::string_view what);
    std::uint32_t style(std::uint32_t defaults);

    bool at_string() const;
    const Token& string_token(std::string_view what);
    std::u16string string(std::string_view what);

    // A resource name, or a name in a template: a number is an ordinal, a string or a bare
    // word is a name.
    ResourceId id(std::string_view what, bool upper_case = true);

    // A quoted file name, found relative to the script or the include directories and read.
    std::vector<std::uint8_t> file(std::string_view what, Location& where);

    // Statements any resource may carry: LANGUAGE, VERSION, CHARACTERISTICS. True if one
    // was read.
    bool common_option(std::uint16_t& language);
    void skip_memory_options();

    std::uint16_t language() const { return language_; }
    std::uint16_t parse_language();

private:
    void statement(StringTable& strings);

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    Files& files_;
    std::filesystem::path script_dir_;
    Location end_;
    std::uint16_t language_;
    ResourceSet resources_;
};

} // namespace rc
