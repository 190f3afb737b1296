// The C-like preprocessor of resource scripts: #define, #include, conditionals and
// #pragma code_page. Its output is the script's tokens with every macro expanded.
#pragma once

#include "files.h"
#include "lexer.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace rc {

class Preprocessor {
public:
    Preprocessor(Files& files, int code_page);

    // A definition from the command line; an empty value means 1.
    void define(const std::string& name, const std::string& value);

    std::vector<Token> run(const std::filesystem::path& script);

private:
    struct Macro {
        std::vector<Token> body;
        bool function_like = false;
        bool expanding = false;  // a macro does not expand inside itself
    };
    struct Conditional {
        bool enclosing_active;
        bool active;
        bool taken;
        bool seen_else;
        Location where;
    };

    void process(const std::filesystem::path& path, const Location& included_from, int depth);
    void directive(const Token& t, const std::filesystem::path& dir, int depth);
    void include(const std::string& rest, const Token& t, const std::filesystem::path& dir, int depth);
    void define_from(const std::string& rest, const Token& t);
    void conditional(const std::string& name, const std::string& rest, const Token& t);
    void pragma(const std::string& rest, const Token& t);
    bool evaluate(const std::string& text, const Token& t);
    bool active() const { return conditions_.empty() || conditions_.back().active; }

    // Appends `t` with every macro in it expanded, each token placed at `where`; `depth`
    // macros are being expanded around it.
    void expand(const Token& t, const Location& where, std::vector<Token>& out, std::size_t depth = 0);
    void count(const Token& t, const Location& where);

    Files& files_;
    int code_page_;
    std::unordered_map<std::string, Macro> macros_;
    std::vector<Conditional> conditions_;
    std::size_t file_conditions_ = 0;  // those opened before the current file, out of its reach
    std::vector<Token> output_;
    // Work done so far, against limits that stop runaway expansion (see preprocessor.cpp).
    std::size_t tokens_ = 0, text_bytes_ = 0, inclusions_ = 0;
};

} // namespace rc
