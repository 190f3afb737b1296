// The C-like preprocessor of resource scripts: #define, #include, conditionals and
// #pragma code_page. Its output is the script's tokens with every macro expanded.
#pragma once

#include "files.h"
#include "lexer.h"

#include <filesystem>
#include <map>
#include <string>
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

    void expand(const Token& t, std::vector<Token>& out, std::vector<std::string>& expanding) const;

    Files& files_;
    int code_page_;
    std::map<std::string, Macro, std::less<>> macros_;
    std::vector<Conditional> conditions_;
    std::vector<Token> output_;
};

} // namespace rc
