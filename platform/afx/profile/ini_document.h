// An INI file held as its lines: "[section]" headers and "entry=value" lines, looked up with
// names that ignore case. Every other line (comments, blank lines, lines that are neither) is
// kept as it was, so rewriting the file after a change loses nothing it did not understand.
#pragma once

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

    // Each returns whether anything changed.
    bool remove_entry(std::string_view section, std::string_view entry);
    bool remove_section(std::string_view section);

    std::string text() const;

    static bool valid_section(std::string_view name);
    static bool valid_entry(std::string_view name);
    static bool valid_value(std::string_view value);

private:
    enum class Kind { other, section, entry };
    struct Line {
        std::string raw;
        Kind kind = Kind::other;
        std::string name;   // trimmed section or entry name
        std::string value;  // entries: the value as read
    };
    static Line classify(std::string raw);
    static Line entry_line(std::string_view name, std::string_view value);

    std::size_t find_section(std::string_view name) const;  // index of the header, or npos
    std::size_t section_end(std::size_t header) const;      // index of the next header
    std::size_t find_entry(std::size_t header, std::string_view name) const;

    std::vector<Line> lines_;
};

} // namespace platform::afx
