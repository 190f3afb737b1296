// STRINGTABLE statements. Strings are stored as the platform stores them: in blocks of 16,
// block n holding ids 16(n-1) to 16n-1, each string a length and its UTF-16 text.
#pragma once

#include "parser.h"

#include <map>
#include <utility>

namespace rc {

class StringTable {
public:
    void compile(Parser& p);

    // Adds one RT_STRING resource per block that holds a string.
    void emit(ResourceSet& resources) const;

private:
    struct Entry {
        std::u16string text;
        Location where;
    };
    // Keyed by language, then id, so blocks come out in order.
    std::map<std::pair<std::uint16_t, std::uint16_t>, Entry> strings_;
};

} // namespace rc
