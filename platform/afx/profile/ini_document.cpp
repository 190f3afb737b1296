/*
 * Parses INI text into lines, answers lookups on them and writes them back byte for byte. Each
 * line is classified once, as a section header, an entry or something else, and remembers where
 * its name and value lie in its raw text. Lookups find the first matching header and then scan to
 * the next one, so entries ahead of the first header belong to no section. Changes build new lines
 * through the same classifier, so an added line reads back as a parsed one would. Callers check
 * names and values with the validators before setting.
 */
#include "afx/profile/ini_document.h"

#include <algorithm>

namespace platform::afx {
namespace {

constexpr std::string_view blanks = " \t";
constexpr std::size_t npos = std::string::npos;
// An editor's UTF-8 signature in front of the first line is not part of its name.
constexpr std::string_view utf8_signature = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool is_quoted(std::string_view s) {
    // The size test keeps a lone quote character from counting as both ends of a pair.
    return s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
}

std::string_view unquote(std::string_view s) { return is_quoted(s) ? s.substr(1, s.size() - 2) : s; }

// Folds ASCII letters only, whatever the locale; bytes of other characters must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool is_comment(std::string_view trimmed) {
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The explicit length 3 keeps the NUL in the set, as a plain literal would end before it.
bool has_line_break(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != npos; }

// Where `part`, a view into `whole`, starts.
std::size_t offset_in(std::string_view whole, std::string_view part) {
    // An empty part may be a default view with no data pointer, so it must not enter the
    // subtraction.
    return part.empty() ? 0 : static_cast<std::size_t>(part.data() - whole.data());
}

} // namespace

// Positions are stored as offsets, not views, because lines move about in the vector and a moved
// string may change its address. For Name = "x y" the name is at 0 with size 4 and the value at 8
// with size 3, inside the quotes. A header without ']' or an entry without '=' or a name stays of
// kind other, and is kept but never matched.
IniDocument::Line IniDocument::classify(std::string raw, std::size_t from) {
    Line line;
    line.raw = std::move(raw);
    const std::string_view whole = line.raw;
    const std::string_view t = trim(whole.substr(from));
    if (is_comment(t)) return line;
    if (!t.empty() && t.front() == '[') {
        // Text after the first ']' is ignored for the name but stays in raw. An empty name still
        // makes a header, and so ends the section before it.
        const std::size_t close = t.find(']');
        if (close == npos) return line;
        const std::string_view name = trim(t.substr(1, close - 1));
        line.kind = Kind::section;
        line.name_at = offset_in(whole, name);
        line.name_size = name.size();
        return line;
    }
    const std::size_t equals = t.find('=');
    if (equals == npos) return line;
    const std::string_view name = trim(t.substr(0, equals));
    if (name.empty()) return line;
    const std::string_view value = unquote(trim(t.substr(equals + 1)));
    line.kind = Kind::entry;
    line.name_at = offset_in(whole, name);
    line.name_size = name.size();
    line.value_at = offset_in(whole, value);
    line.value_size = value.size();
    return line;
}

IniDocument::Line IniDocument::entry_line(std::string_view name, std::string_view value) {
    // A value that reading would alter (outer blanks, enclosing quotes) is written quoted.
    const bool quote = trim(value) != value || is_quoted(value);
    // Reading strips just one pair of quotes, so a value that already has its own survives: "x" is
    // written as ""x"" and comes back as "x" with its quotes.
    std::string raw(name);
    raw += '=';
    if (quote) raw += '"';
    raw += value;
    if (quote) raw += '"';
    return classify(std::move(raw));
}

// Splits at '\n' only. "a\r\nb\r" gives a with End::crlf and b with End::cr; a text that ends in
// '\n' gets no extra empty line.
IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == npos ? std::string_view{} : text.substr(end + 1);
        const bool cr = !raw.empty() && raw.back() == '\r';
        if (cr) raw.remove_suffix(1);
        const End line_end = end == npos ? (cr ? End::cr : End::none) : (cr ? End::crlf : End::lf);
        // The signature is skipped for classifying only; its bytes stay in raw so that text()
        // returns them.
        const std::size_t from = first && raw.starts_with(utf8_signature) ? utf8_signature.size() : 0;
        Line line = classify(std::string(raw), from);
        line.end = line_end;
        // The first line sets the style for added lines, and only if it ends in '\n'. So newline_
        // is lf or crlf, never none or cr, which insert relies on.
        if (first && end != npos) doc.newline_ = line_end;
        doc.lines_.push_back(std::move(line));
        first = false;
    }
    return doc;
}

std::size_t IniDocument::find_section(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::section && same_name(lines_[i].name(), name)) return i;
    return npos;
}

// For the last section this is the line count, so the result works as an exclusive end for loops
// and erasing.
std::size_t IniDocument::section_end(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::section) ++i;
    return i;
}

std::size_t IniDocument::find_entry(std::size_t header, std::string_view name) const {
    const std::size_t end = section_end(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::entry && same_name(lines_[i].name(), name)) return i;
    return npos;
}

void IniDocument::insert(std::size_t at, Line line) {
    // The line before gets the end it lacked, as the last line of a file may.
    if (at > 0) {
        // A final '\r' is already in the text, so adding a '\n' after it makes the pair crlf;
        // without this the new line would run on in the same line.
        End& before = lines_[at - 1].end;
        if (before == End::none) before = newline_;
        if (before == End::cr) before = End::crlf;
    }
    line.end = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

// Only the first section of the name is searched, even if a later duplicate holds the entry. The
// result is a copy, so it outlives the document.
std::optional<std::string> IniDocument::get(std::string_view section, std::string_view entry) const {
    const std::size_t header = find_section(trim(section));
    if (header == npos) return std::nullopt;
    const std::size_t line = find_entry(header, trim(entry));
    if (line == npos) return std::nullopt;
    return std::string(lines_[line].value());
}

void IniDocument::set(std::string_view section, std::string_view entry, std::string_view value) {
    section = trim(section);
    entry = trim(entry);
    std::size_t header = find_section(section);
    if (header == npos) {
        // A blank line separates the new section from what precedes it, unless the document is
        // empty or already ends in one. Adding y=2 in b to "[a]", "x=1" gives "[a]", "x=1", "",
        // "[b]", "y=2".
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) insert(lines_.size(), Line{});
        insert(lines_.size(), classify("[" + std::string(section) + "]"));
        header = lines_.size() - 1;
    }
    const std::size_t existing = find_entry(header, entry);
    if (existing != npos) {
        // Keep the spelling the file already uses for the name, and the line's end.
        Line& old = lines_[existing];
        // entry_line returns a line with the default end, which would turn a crlf into lf.
        const End end = old.end;
        old = entry_line(std::string(old.name()), value);
        old.end = end;
        return;
    }
    // New entries go after the section's last non-blank line, before any blank separator.
    std::size_t at = section_end(header);
    while (at > header + 1 && trim(lines_[at - 1].raw).empty()) --at;
    // With "[a]", "x=1", "" and "[b]" at 0 to 3, the section ends at 3 and the new entry goes in
    // at 2.
    insert(at, entry_line(entry, value));
}

bool IniDocument::remove_entry(std::string_view section, std::string_view entry) {
    const std::size_t header = find_section(trim(section));
    if (header == npos) return false;
    const std::size_t end = section_end(header);
    entry = trim(entry);
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(header + 1);
    const auto last = lines_.begin() + static_cast<std::ptrdiff_t>(end);
    // Survivors, comments and blank lines included, keep their order.
    const auto kept = std::remove_if(first, last, [&](const Line& line) {
        return line.kind == Kind::entry && same_name(line.name(), entry);
    });
    if (kept == last) return false;
    lines_.erase(kept, last);
    return true;
}

bool IniDocument::remove_section(std::string_view section) {
    section = trim(section);
    bool removed = false;
    // Erasing shifts the indices, so each round searches afresh. The whole range up to the next
    // header goes, with its comments and blank lines.
    for (std::size_t header = find_section(section); header != npos; header = find_section(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(section_end(header)));
        removed = true;
    }
    return removed;
}

std::string IniDocument::text() const {
    // Indexed by End, so the order must match that enum: none, cr, lf, crlf.
    static constexpr std::string_view spelling[] = {"", "\r", "\n", "\r\n"};
    std::string out;
    for (const Line& line : lines_) {
        out += line.raw;
        out += spelling[static_cast<std::size_t>(line.end)];
    }
    return out;
}

bool IniDocument::valid_section(std::string_view name) {
    const std::string_view t = trim(name);
    return !t.empty() && t.find(']') == npos && !has_line_break(name);
}

// Refuses names that classify would read differently: one with '=' would be cut short, and one
// starting with '[', ';' or '#' would become a header or a comment.
bool IniDocument::valid_entry(std::string_view name) {
    const std::string_view t = trim(name);
    return !t.empty() && t.find('=') == npos && t.front() != '[' && !is_comment(t) &&
           !has_line_break(name);
}

bool IniDocument::valid_value(std::string_view value) { return !has_line_break(value); }

} // namespace platform::afx
