/*
 * Gathers the strings of STRINGTABLE statements into one sorted map, then writes them out in
 * blocks of 16. compile may run many times and adds to the same map, so a duplicate is caught
 * across statements too; emit reads the map and leaves it unchanged.
 */
#include "string_table.h"

#include "byte_writer.h"

namespace rc {

void StringTable::compile(Parser& p) {
    p.skip_memory_options();
    std::uint16_t language = p.language();
    // Options come before BEGIN; the loop takes them until none is left.
    while (p.common_option(language)) {
    }
    p.expect_begin();
    while (!p.accept_end()) {
        const Location where = p.here();
        const std::int64_t id = p.number("a string id");
        if (id < 0 || id > 0xFFFF) fail(where, "string id " + std::to_string(id) + " is out of range (0 to 65535)");
        p.accept_punct(",");
        std::u16string text = p.string("the string");
        // Language is part of the key, so one id may have a string in several languages.
        auto [it, added] = strings_.try_emplace({language, static_cast<std::uint16_t>(id)}, Entry{std::move(text), where});
        if (!added) fail(where, "duplicate string id " + std::to_string(id) + " (first defined at " + it->second.where.str() + ")");
    }
}

void StringTable::emit(ResourceSet& resources) const {
    for (auto it = strings_.begin(); it != strings_.end();) {
        const std::uint16_t language = it->first.first;
        // Id 35 falls in block 2, slot 3, and is written to the resource named 3.
        const unsigned block = it->first.second / 16u;
        ByteWriter out;
        for (unsigned slot = 0; slot < 16; ++slot) {
            const auto entry = strings_.find({language, static_cast<std::uint16_t>(block * 16 + slot)});
            if (entry == strings_.end()) {
                // An absent id still takes a zero length, since a string is found by counting
                // through its block.
                out.u16(0);
                continue;
            }
            out.u16(static_cast<std::uint32_t>(entry->second.text.size()));
            for (char16_t c : entry->second.text) out.u16(c);
        }
        resources.add(Resource{ResourceId::number(rt::string), ResourceId::number(static_cast<std::uint16_t>(block + 1)),
                               language, out.take(), it->second.where});
        while (it != strings_.end() && it->first.first == language && it->first.second / 16u == block) ++it;
    }
}

} // namespace rc
