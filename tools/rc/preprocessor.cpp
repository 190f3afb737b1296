/*
 * Flattens a script and the files it includes into one token list, with macros expanded and
 * skipped text left out. process() tokenizes a file and sends each token to directive() or
 * expand(); an #include leads back into process(), so output_ grows in reading order. The macros,
 * the stack of conditions, the code page and the running totals are shared by all files, so what a
 * header defines stays in force after it ends. Failures are thrown and abandon the run.
 */
#include "preprocessor.h"

#include "builtins.h"
#include "expression.h"
#include "text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace rc {
namespace fs = std::filesystem;
namespace {

constexpr int max_include_depth = 32;
// Macros that each name the next recurse once per level in expand(), so a long chain is cut off
// before it can exhaust the stack.
constexpr std::size_t max_macro_depth = 256;

// Nesting is bounded above, but repetition multiplies: a file that includes itself twice, or
// macros that each name the next twice, double at every level. Real scripts stay far below
// these totals; beyond them the work and memory would grow without bound.
constexpr std::size_t max_inclusions = 1024;
constexpr std::size_t max_tokens = std::size_t{1} << 21;     // read or produced by expansion
constexpr std::size_t max_text_bytes = std::size_t{8} << 20;   // spelling of those tokens

// The platform's compiler reads only the directives of C sources and headers.
bool directives_only(const fs::path& path) {
    // The extension is lowered first, so "RESOURCE.H" counts as a header too.
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".h" || ext == ".hh" || ext == ".hpp" || ext == ".c";
}

// The first part is the leading run of letters, digits and underscores, and is empty if the text
// starts with anything else. Blanks after it are dropped: "include <a.h>" gives "include" and
// "<a.h>".
std::pair<std::string, std::string> split_word(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    std::size_t rest = text.find_first_not_of(" \t", end);
    return {text.substr(0, end), rest == std::string::npos ? std::string() : text.substr(rest)};
}

Token number_token(std::int64_t value) {
    Token t;
    t.kind = TokenKind::number;
    t.value = value;
    t.text = std::to_string(value);
    return t;
}

} // namespace

Preprocessor::Preprocessor(Files& files, int code_page) : files_(files), code_page_(code_page) {
    // Built-in symbols are entered as ordinary macros, so #ifdef sees them and a script can
    // undefine or replace them.
    for (const Builtin& b : builtin_symbols()) macros_[std::string(b.name)] = Macro{{number_token(b.value)}, false};
}

void Preprocessor::define(const std::string& name, const std::string& value) {
    // An empty value means 1, so that a name defined without a value is true in #if. The empty
    // location does not show up later, because expand() stamps each token with the place of use.
    macros_[name] = Macro{tokenize(value.empty() ? "1" : value, Location{}), false};
}

std::vector<Token> Preprocessor::run(const fs::path& script) {
    process(script, Location{}, 0);
    // Moves the result out, so an object is good for a single run.
    return std::move(output_);
}

// The depth limit stops a file that includes itself; the total of inclusions, which is never
// lowered, stops wide trees that stay shallow.
void Preprocessor::process(const fs::path& path, const Location& included_from, int depth) {
    if (depth > max_include_depth) fail(included_from, "#include nested too deeply");
    if (++inclusions_ > max_inclusions) {
        fail(included_from, "more than " + std::to_string(max_inclusions) + " files included");
    }
    const std::string text = files_.read(path, included_from);
    // The tokens outlive this call in output_, so their locations share ownership of the file
    // name.
    const auto file = std::make_shared<const std::string>(path.string());
    // Marks where this file's own conditions begin on the shared stack. The outer mark is restored
    // at the end, so each file must close exactly what it opened.
    const std::size_t enclosing_conditions = std::exchange(file_conditions_, conditions_.size());
    const bool only_directives = directives_only(path);
    for (const Token& t : tokenize(text, Location{file, 1})) {
        // Counted before the active test, so text skipped by #if uses up the limits as well.
        count(t, t.where);
        if (t.kind == TokenKind::directive) {
            // Handed on even in a header whose other tokens are dropped, and even in skipped text,
            // where directive() still has to follow the nesting.
            directive(t, path.parent_path(), depth);
        } else if (active() && !only_directives) {
            expand(t, t.where, output_);
        }
    }
    if (conditions_.size() > file_conditions_) fail(conditions_.back().where, "#if without #endif");
    file_conditions_ = enclosing_conditions;
}

void Preprocessor::directive(const Token& t, const fs::path& dir, int depth) {
    auto [name, rest] = split_word(t.text);
    if (name == "if" || name == "ifdef" || name == "ifndef" || name == "elif" || name == "else" ||
        name == "endif") {
        conditional(name, rest, t);
        return;
    }
    // Must come after the conditionals: an #endif in skipped text still has to be matched, while
    // everything below has no effect there. An unknown directive is therefore an error only in
    // active text, and a lone '#' is ignored.
    if (!active()) return;
    if (name == "define") define_from(rest, t);
    else if (name == "undef") macros_.erase(split_word(rest).first);
    else if (name == "include") include(rest, t, dir, depth);
    else if (name == "pragma") pragma(rest, t);
    else if (name == "error") fail(t.where, "#error " + rest);
    else if (!name.empty() || !t.text.empty()) fail(t.where, "unknown directive '#" + t.text + "'");
}

void Preprocessor::include(const std::string& rest, const Token& t, const fs::path& dir, int depth) {
    // Picks the closing mark from the opening one; 0 means neither form fits. Both forms are then
    // looked up in the same way.
    const char close = rest.empty() ? 0 : rest[0] == '"' ? '"' : rest[0] == '<' ? '>' : 0;
    const std::size_t end = close ? rest.find(close, 1) : std::string::npos;
    if (end == std::string::npos) fail(t.where, "#include expects \"file\" or <file>");
    const std::string name = rest.substr(1, end - 1);
    if (auto found = files_.find(name, dir)) {
        // A file that is found is read even if it bears a system header's name; only when the
        // lookup fails is such a name passed over silently.
        process(*found, t.where, depth + 1);
    } else if (!is_system_header(name)) {
        fail(t.where, "cannot open include file '" + name + "'");
    }
}

void Preprocessor::define_from(const std::string& rest, const Token& t) {
    auto [name, body] = split_word(rest);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) fail(t.where, "#define expects a name");
    Macro macro;
    // A parameter list starts right after the name; such macros are only ever tested for.
    macro.function_like = rest.size() > name.size() && rest[name.size()] == '(';
    // The body is kept unexpanded and its names are looked up at each use, so a later #define of
    // one of them changes the result. A function-like macro keeps no body: "defined" finds it, but
    // expand() leaves its name as it stands.
    if (!macro.function_like) macro.body = tokenize(body, t.where);
    macros_[name] = std::move(macro);
}

void Preprocessor::conditional(const std::string& name, const std::string& rest, const Token& t) {
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        const bool enclosing = active();
        bool value = false;
        // Inside skipped text the condition is not even evaluated, so a malformed one does no harm
        // there. An entry is still pushed so that its #endif has something to remove.
        if (enclosing) {
            if (name == "if") {
                value = evaluate(rest, t);
            } else {
                const std::string symbol = split_word(rest).first;
                if (symbol.empty()) fail(t.where, "#" + name + " expects a name");
                value = macros_.count(symbol) == (name == "ifdef" ? 1u : 0u);
            }
        }
        conditions_.push_back(Conditional{enclosing, enclosing && value, value, false, t.where});
        return;
    }
    // Compared with this file's mark rather than with an empty stack, so an included file cannot
    // close or switch a condition of the file that includes it.
    if (conditions_.size() == file_conditions_) fail(t.where, "#" + name + " without #if");
    Conditional& c = conditions_.back();
    if (name == "endif") {
        conditions_.pop_back();
        return;
    }
    if (c.seen_else) fail(t.where, "#" + name + " after #else");
    if (name == "else") {
        c.seen_else = true;
        // The taken flag records whether some branch has already been chosen. For #if 0, #elif 1,
        // #else it goes from false to true at the #elif, so the #else stays inactive.
        c.active = c.enclosing_active && !c.taken;
        c.taken = true;
    } else {
        // Evaluation comes last in the chain, so an #elif after a chosen branch is never evaluated
        // and cannot fail on its expression.
        const bool value = c.enclosing_active && !c.taken && evaluate(rest, t);
        c.active = value;
        c.taken = c.taken || value;
    }
}

// Works in three steps whose order matters: "defined" is resolved, then macros expand, then the
// expression is read. Expanding first would replace the very name that "defined" asks about.
bool Preprocessor::evaluate(const std::string& text, const Token& t) {
    const std::vector<Token> raw = tokenize(text, t.where);
    // "defined X" and "defined(X)" are answered before macros expand.
    std::vector<Token> resolved;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!raw[i].is(TokenKind::identifier, "defined")) {
            resolved.push_back(raw[i]);
            continue;
        }
        const bool parenthesised = i + 1 < raw.size() && raw[i + 1].is_punct("(");
        // For "defined ( X )" at i = 0 the name is at 2 and i ends on the ')' at 3; for "defined
        // X" both are 1. The loop's own step then moves past the last token used.
        const std::size_t at = i + (parenthesised ? 2 : 1);
        if (at >= raw.size() || raw[at].kind != TokenKind::identifier ||
            (parenthesised && (at + 1 >= raw.size() || !raw[at + 1].is_punct(")")))) {
            fail(t.where, "malformed 'defined' in #if");
        }
        Token value = number_token(macros_.count(raw[at].text) ? 1 : 0);
        value.where = t.where;
        resolved.push_back(value);
        i = at + (parenthesised ? 1 : 0);
    }
    std::vector<Token> expanded;
    for (const Token& r : resolved) expand(r, r.where, expanded);
    if (expanded.empty()) fail(t.where, "#if expects an expression");
    std::size_t pos = 0;
    const Value v = read_expression(expanded, pos, ExpressionMode::preprocessor, t.where);
    // The reader stops where the expression ends, so a position short of the end means stray
    // tokens, as in "#if 1 2".
    if (pos != expanded.size()) fail(t.where, "unexpected '" + expanded[pos].text + "' in #if");
    return v.number != 0;
}

void Preprocessor::pragma(const std::string& rest, const Token& t) {
    auto [name, args] = split_word(rest);
    if (name != "code_page") return;
    const std::vector<Token> tokens = tokenize(args, t.where);
    if (tokens.size() != 3 || !tokens[0].is_punct("(") || tokens[1].kind != TokenKind::number ||
        !tokens[2].is_punct(")")) {
        fail(t.where, "#pragma code_page expects a number in parentheses");
    }
    if (!is_supported_code_page(static_cast<int>(tokens[1].value))) {
        fail(t.where, "unsupported code page " + std::to_string(tokens[1].value) + " (1252 and 65001 are)");
    }
    // Applies to strings from here on, in whichever file they stand, since it is not put back when
    // an included file ends.
    code_page_ = static_cast<int>(tokens[1].value);
}

// Checked token by token during expansion, so a runaway script stops at the limit instead of after
// filling memory.
void Preprocessor::count(const Token& t, const Location& where) {
    if (++tokens_ > max_tokens) fail(where, "script too large: more than " + std::to_string(max_tokens) + " tokens");
    text_bytes_ += t.text.size();
    if (text_bytes_ > max_text_bytes) {
        fail(where, "script too large: more than " + std::to_string(max_text_bytes >> 20) + " MiB of text");
    }
}

// Appends t to out, or in its place the full expansion of the macro it names. Tokens at depth 0
// come from text already counted by process(), so only those a macro produces are counted here.
void Preprocessor::expand(const Token& t, const Location& where, std::vector<Token>& out, std::size_t depth) {
    if (depth > 0) count(t, where);
    if (t.kind == TokenKind::identifier) {
        auto it = macros_.find(t.text);
        if (it != macros_.end() && !it->second.function_like && !it->second.expanding) {
            if (depth > max_macro_depth) fail(where, "macros nested too deeply");
            Macro& macro = it->second;
            // Marks the macro as in use so that it is not expanded within itself. With A defined
            // as B and B as A, using A yields the plain identifier A instead of recursing without
            // end.
            macro.expanding = true;
            for (const Token& body : macro.body) expand(body, where, out, depth + 1);
            macro.expanding = false;
            return;
        }
    }
    Token& copy = out.emplace_back(t);
    // Tokens from a macro body get the place where the macro was used, so errors point at the
    // statement and not at the #define. Strings likewise take the code page in force at the use.
    copy.where = where;
    if (copy.kind == TokenKind::string) copy.code_page = code_page_;
}

} // namespace rc
