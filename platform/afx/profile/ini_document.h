// An INI file held as its lines: "[section]" headers and "entry=value" lines, looked up with
// names that ignore case. Every line keeps its bytes and its line end, and every other line
// (comments, blank lines, lines that are neither) is kept as it was, so the text of a document
// is the text it was read from, and a change rewrites only the lines it touches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::afx {

class IniDocument {
public:
    static IniDocument parse(std::string_view text);

    // The value of the first matching entry in the first matching section, blanks trimmed and
    // one pair of enclosing quotes removed.
    std::optional<std::string> get(std::string_view section, std::string_view entry) const;

    // Replaces the entry's value, or adds the entry (and the section) when missing. Names and
    // the value must be valid (see valid_*); the caller checks.
    void set(std::string_view section, std::string_view entry, std::string_view value);

    // Each returns whether anything changed. Duplicates go too (every matching entry of the
    // section that get reads, every section of the name), so that get then finds nothing.
    bool remove_entry(std::string_view section, std::string_view entry);
    bool remove_section(std::string_view section);

    std::string text() const;

    static bool valid_section(std::string_view name);
    static bool valid_entry(std::string_view name);
    static bool valid_value(std::string_view value);

private:
    enum class Kind : std::uint8_t { other, section, entry };
    // A '\r' is part of the line end before '\n' and at the very end of the text.
    enum class End : std::uint8_t { none, cr, lf, crlf };
    struct Line {
        std::string raw;  // without its line end
        End end = End::lf;
        Kind kind = Kind::other;
        // Where in raw the trimmed name and the value as read lie.
        std::size_t name_at = 0, name_size = 0, value_at = 0, value_size = 0;

        std::string_view name() const { return std::string_view(raw).substr(name_at, name_size); }
        std::string_view value() const { return std::string_view(raw).substr(value_at, value_size); }
    };
    static Line classify(std::string raw, std::size_t from = 0);
    static Line entry_line(std::string_view name, std::string_view value);

    std::size_t find_section(std::string_view name) const;  // index of the header, or npos
    std::size_t section_end(std::size_t header) const;      // index of the next header
    std::size_t find_entry(std::size_t header, std::string_view name) const;
    void insert(std::size_t at, Line line);

    std::vector<Line> lines_;
    End newline_ = End::lf;  // for added lines: what the file uses
};

} // namespace platform::afx
