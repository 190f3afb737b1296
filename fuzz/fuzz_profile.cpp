// The profile's INI document: reading and writing back must give the very bytes read, and one
// change (a value written, an entry or a section deleted) must leave every other readable value
// as it was, also after the changed text is read again.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "afx/profile/ini_document.h"

namespace {

using platform::afx::IniDocument;

std::string folded(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Names a reader might ask for: whatever sits between '[' and ']' or before '=' on a line.
struct Names {
    std::vector<std::string> sections, entries;
};

Names names_in(std::string_view text) {
    constexpr std::size_t most = 16;
    Names names;
    while (!text.empty() && (names.sections.size() < most || names.entries.size() < most)) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (const std::size_t open = line.find('['); open != std::string_view::npos) {
            const std::size_t close = line.find(']', open);
            if (close != std::string_view::npos && names.sections.size() < most)
                names.sections.emplace_back(line.substr(open + 1, close - open - 1));
        }
        if (const std::size_t equals = line.find('='); equals != std::string_view::npos && names.entries.size() < most)
            names.entries.emplace_back(line.substr(0, equals));
    }
    return names;
}

// A name from the text, or (past the known ones) a few bytes of it that may name nothing.
std::string pick(std::uint8_t choice, const std::vector<std::string>& known, std::string_view text) {
    if (choice < known.size()) return known[choice];
    return std::string(text.substr(choice % (text.size() + 1), 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The choices come from the end of the input, so the front stays an INI file to mutate.
    const int operation = in.ConsumeIntegralInRange(0, 2);
    const auto section_choice = in.ConsumeIntegral<std::uint8_t>();
    const auto entry_choice = in.ConsumeIntegral<std::uint8_t>();
    const auto value_size = in.ConsumeIntegralInRange<std::size_t>(0, 16);
    const std::string text = in.ConsumeRemainingBytesAsString();
    Names names = names_in(text);
    const std::string section = pick(section_choice, names.sections, text);
    const std::string entry = pick(entry_choice, names.entries, text);
    const std::string value = text.substr(text.size() - std::min(value_size, text.size()));
    names.sections.push_back(section);
    names.entries.push_back(entry);

    IniDocument doc = IniDocument::parse(text);
    if (doc.text() != text) std::abort();

    std::vector<std::optional<std::string>> expected;
    for (const std::string& s : names.sections)
        for (const std::string& e : names.entries) expected.push_back(doc.get(s, e));

    const bool valid_names = IniDocument::valid_section(section) && IniDocument::valid_entry(entry);
    if (operation == 0 && valid_names && IniDocument::valid_value(value)) {
        doc.set(section, entry, value);
    } else if (operation == 1 && valid_names) {
        doc.remove_entry(section, entry);
    } else if (operation == 2 && IniDocument::valid_section(section)) {
        doc.remove_section(section);
    } else {
        return 0;
    }

    const IniDocument again = IniDocument::parse(doc.text());
    if (again.text() != doc.text()) std::abort();
    std::size_t at = 0;
    for (const std::string& s : names.sections) {
        for (const std::string& e : names.entries) {
            std::optional<std::string> want = expected[at++];
            const bool same_section = folded(s) == folded(section);
            const bool target = same_section && folded(e) == folded(entry);
            if (operation == 0 && target) want = value;
            if ((operation == 1 && target) || (operation == 2 && same_section)) want.reset();
            if (doc.get(s, e) != want || again.get(s, e) != want) std::abort();
        }
    }
    return 0;
}
