/*
 * Turns the token list of a preprocessed script into resources. run() reads statement after
 * statement; each takes a name and a type, and the type picks a compile function, which calls back
 * into the same Parser for its own tokens and adds what it builds to resources(). All the reading
 * methods share one position, pos_: the at_ and peek methods only look, while accept, expect and
 * the value readers move it forward. Nothing backs up, and errors are thrown, so a failed parse
 * cannot be resumed.
 */
#include "parser.h"

#include "statements.h"
#include "string_table.h"
#include "text.h"

#include <algorithm>
#include <cctype>

namespace rc {
namespace {

// The casts matter because toupper is undefined for negative values, which a plain char can hold
// for bytes above 0x7F.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

using Compile = void (*)(Parser&, const Header&);

struct TypeKeyword {
    std::string_view keyword;
    Compile compile;  // null: known to the platform, not supported here
};

// The lambdas capture nothing, so they convert to plain function pointers while fixing the extra
// argument of a shared compile function. A type word that is not listed is no error: statement()
// takes it as a user-defined type.
constexpr TypeKeyword type_keywords[] = {
    {"DIALOG", [](Parser& p, const Header& h) { compile_dialog(p, h, false); }},
    {"DIALOGEX", [](Parser& p, const Header& h) { compile_dialog(p, h, true); }},
    {"MENU", compile_menu},
    {"ICON", [](Parser& p, const Header& h) { compile_icon_group(p, h, rt::icon); }},
    {"CURSOR", [](Parser& p, const Header& h) { compile_icon_group(p, h, rt::cursor); }},
    {"BITMAP", compile_bitmap},
    {"VERSIONINFO", compile_version},
    {"RCDATA", [](Parser& p, const Header& h) { compile_user_data(p, h, ResourceId::number(rt::rcdata)); }},
    {"HTML", [](Parser& p, const Header& h) { compile_user_data(p, h, ResourceId::number(rt::html)); }},
    {"MESSAGETABLE", [](Parser& p, const Header& h) { compile_user_data(p, h, ResourceId::number(rt::messagetable)); }},
    {"FONT", [](Parser& p, const Header& h) { compile_user_data(p, h, ResourceId::number(rt::font)); }},
    {"ANICURSOR", [](Parser& p, const Header& h) { compile_user_data(p, h, ResourceId::number(rt::anicursor)); }},
    {"ANIICON", [](Parser& p, const Header& h) { compile_user_data(p, h, ResourceId::number(rt::aniicon)); }},
    {"ACCELERATORS", nullptr}, {"MENUEX", nullptr}, {"TOOLBAR", nullptr}, {"DLGINIT", nullptr},
    {"DLGINCLUDE", nullptr}, {"TEXTINCLUDE", nullptr}, {"DESIGNINFO", nullptr},
};

constexpr std::string_view memory_options[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE",
                                               "DISCARDABLE", "PURE", "IMPURE", "SHARED",
                                               "NONSHARED"};

// Copies char by char, which is right only for ASCII.
std::u16string widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

} // namespace

// files is kept by reference and must outlive the parser. end is the place reported once the
// tokens have run out, when there is no token left to point at.
Parser::Parser(std::vector<Token> tokens, Files& files, std::filesystem::path script_dir, Location end,
               std::uint16_t language)
    : tokens_(std::move(tokens)), files_(files), script_dir_(std::move(script_dir)), end_(std::move(end)),
      language_(language) {}

// One StringTable collects from all STRINGTABLE statements, and its resources are added only after
// the last statement, behind those of the other kinds.
void Parser::run() {
    StringTable strings;
    while (!at_end()) statement(strings);
    strings.emit(resources_);
}

void Parser::statement(StringTable& strings) {
    if (accept_keyword("LANGUAGE")) {
        // At the top level LANGUAGE sets the default for the statements that follow; inside a
        // resource, common_option changes only the caller's copy.
        language_ = parse_language();
        return;
    }
    if (accept_keyword("STRINGTABLE")) {
        strings.compile(*this);
        return;
    }
    if (accept_keyword("VERSION") || accept_keyword("CHARACTERISTICS")) {
        // Read so that the tokens are used up and checked; the value is dropped.
        number("a number");
        return;
    }
    const Location where = here();
    // The language in force is copied into the header here, so a resource starts from the default
    // set before it.
    Header h{id("a resource name"), language_, where};
    const Token* type = peek();
    if (!type) error("expected a resource type after the name");
    if (type->kind == TokenKind::identifier) {
        auto keyword = std::find_if(std::begin(type_keywords), std::end(type_keywords),
                                    [&](const TypeKeyword& k) { return equal_ignoring_case(k.keyword, type->text); });
        if (keyword != std::end(type_keywords)) {
            // Raised before next(), so the error points at the type word.
            if (!keyword->compile) error(std::string(keyword->keyword) + " resources are not supported");
            next();
            // Skipped here so that the compile function starts at the first token that is its own.
            skip_memory_options();
            keyword->compile(*this, h);
            return;
        }
    }
    // A type outside the table may be a number, a quoted string or a bare word: 300 becomes
    // ordinal 300, and myType the name MYTYPE.
    const ResourceId user_type = id("a resource type");
    skip_memory_options();
    compile_user_data(*this, h, user_type);
}

// The pointer leads into tokens_, which does not change during parsing, so it stays valid after
// the position moves on.
const Token* Parser::peek(std::size_t ahead) const {
    return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
}

// Reports an invalid token only when something tries to use it, with the lexer's reason as the
// message. The accept methods step past a token without this check because they have already
// matched its kind.
const Token& Parser::next() {
    if (at_end()) fail(end_, "unexpected end of script");
    if (tokens_[pos_].kind == TokenKind::invalid) fail(tokens_[pos_].where, tokens_[pos_].text);
    return tokens_[pos_++];
}

const Location& Parser::here() const { return at_end() ? end_ : tokens_[pos_].where; }

void Parser::error(const std::string& message) const {
    if (at_end()) fail(end_, "unexpected end of script: " + message);
    if (tokens_[pos_].kind == TokenKind::invalid) fail(tokens_[pos_].where, tokens_[pos_].text);
    fail(here(), message);
}

// Only identifiers match, so a quoted "END" is never taken for the keyword.
bool Parser::at_keyword(std::string_view keyword) const {
    const Token* t = peek();
    return t && t->kind == TokenKind::identifier && equal_ignoring_case(t->text, keyword);
}

bool Parser::accept_keyword(std::string_view keyword) {
    if (!at_keyword(keyword)) return false;
    ++pos_;
    return true;
}

bool Parser::at_punct(std::string_view p) const { return peek() && peek()->is_punct(p); }

bool Parser::accept_punct(std::string_view p) {
    if (!at_punct(p)) return false;
    ++pos_;
    return true;
}

void Parser::expect_comma() {
    if (!accept_punct(",")) error("expected ','");
}

void Parser::expect_begin() {
    if (!accept_keyword("BEGIN") && !accept_punct("{")) error("expected BEGIN");
}

bool Parser::accept_end() { return accept_keyword("END") || accept_punct("}"); }

bool Parser::at_expression() const { return starts_expression(tokens_, pos_, ExpressionMode::script); }

// Going through next() makes an unreadable token report its own problem before the expression
// reader sees it.
Value Parser::expression() {
    if (peek() && peek()->kind == TokenKind::invalid) next();
    return read_expression(tokens_, pos_, ExpressionMode::script, end_);
}

// A plain number has no defaults to remove bits from, so a value in which NOT cleared something is
// refused. The place is noted first because expression() moves past it.
std::int64_t Parser::number(std::string_view what) {
    if (!at_expression()) error("expected " + std::string(what));
    const Location where = here();
    const Value v = expression();
    if (v.cleared) fail(where, "NOT is only allowed in a style");
    return v.number;
}

// Accepts both signed and unsigned spellings of 16 bits: -1 and 65535 both give 0xFFFF, while
// -32769 and 65536 fail.
std::uint16_t Parser::word(std::string_view what) {
    const Location where = here();
    const std::int64_t n = number(what);
    if (n < -32768 || n > 0xFFFF) fail(where, std::string(what) + " does not fit in 16 bits");
    return static_cast<std::uint16_t>(n);
}

// Unlike number(), this lets NOT through, and the result is worked out against the defaults the
// caller passes in.
std::uint32_t Parser::style(std::uint32_t defaults) {
    if (!at_expression()) error("expected a style");
    return expression().applied_to(defaults);
}

bool Parser::at_string() const { return peek() && peek()->kind == TokenKind::string; }

const Token& Parser::string_token(std::string_view what) {
    if (!at_string()) error("expected " + std::string(what) + " in quotes");
    return next();
}

std::u16string Parser::string(std::string_view what) { return decode_string(string_token(what)); }

// upper_case affects quoted names only; a bare word is always upper-cased. Negative ordinals are
// refused here, although word() would wrap them.
ResourceId Parser::id(std::string_view what, bool upper_case) {
    const Token* t = peek();
    if (!t) error("expected " + std::string(what));
    if (t->kind == TokenKind::string) {
        std::u16string name = decode_string(next());
        if (name.empty()) fail(t->where, std::string(what) + " must not be empty");
        return ResourceId{0, upper_case ? upper_ascii(std::move(name)) : std::move(name)};
    }
    // NOT is left to number() below, since it can begin an expression and so is not taken as a
    // name.
    if (t->kind == TokenKind::identifier && !at_keyword("NOT")) {
        next();
        return ResourceId{0, upper_ascii(widen(t->text))};
    }
    const Location where = here();
    const std::int64_t n = number(what);
    if (n < 0 || n > 0xFFFF) fail(where, std::string(what) + " " + std::to_string(n) + " is out of range (0 to 65535)");
    return ResourceId::number(static_cast<std::uint16_t>(n));
}

std::vector<std::uint8_t> Parser::file(std::string_view what, Location& where) {
    const Token& t = string_token(what);
    where = t.where;
    const std::string name = decode_bytes(t);
    // A name is looked up first from the directory of the file that holds the statement, which may
    // be an included one, and then from that of the main script. A token without a file uses the
    // script's directory at once.
    const std::filesystem::path statement_dir =
        t.where.file ? std::filesystem::path(*t.where.file).parent_path() : script_dir_;
    auto found = files_.find(name, statement_dir);
    if (!found) found = files_.find(name, script_dir_);
    if (!found) fail(t.where, "cannot find file '" + name + "'");
    const std::string bytes = files_.read(*found, t.where);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Callers loop until this returns false, so the options may repeat and come in any order; the last
// LANGUAGE wins.
bool Parser::common_option(std::uint16_t& language) {
    if (accept_keyword("LANGUAGE")) {
        language = parse_language();
        return true;
    }
    if (accept_keyword("VERSION") || accept_keyword("CHARACTERISTICS")) {
        number("a number");
        return true;
    }
    return false;
}

// These words are accepted and have no effect on the resource.
void Parser::skip_memory_options() {
    while (std::any_of(std::begin(memory_options), std::end(memory_options),
                       [&](std::string_view o) { return at_keyword(o); })) {
        ++pos_;
    }
}

std::uint16_t Parser::parse_language() {
    const Location where = here();
    const std::int64_t primary = number("a primary language");
    expect_comma();
    const std::int64_t sub = number("a sublanguage");
    if (primary < 0 || primary > 0x3FF || sub < 0 || sub > 0x3F) fail(where, "language out of range");
    // The primary language fills the low 10 bits and the sublanguage the 6 above, which is why the
    // limits are 0x3FF and 0x3F. Primary 9 with sublanguage 1 gives (1 << 10) | 9 = 0x409.
    return static_cast<std::uint16_t>((sub << 10) | primary);
}

} // namespace rc
