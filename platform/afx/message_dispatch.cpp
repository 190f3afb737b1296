/*
 * Looks up handlers in a chain of message maps, from the most derived class to its bases. Commands
 * and notifications go through a linear search that compares code and id range. Window messages
 * use an index built on the first lookup and published atomically in the map, after which it is
 * only read.
 */
#include "afx/message_dispatch.h"

#include <algorithm>

namespace platform::afx {
namespace {

// The id range includes both ends: an entry from 100 to 105 takes 100 and 105 but not 106.
bool matches(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id) {
    return e.nMessage == message && e.nCode == code && e.nID <= id && id <= e.nLastID;
}

const AFX_MSGMAP* base_of(const AFX_MSGMAP* map) { return map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr; }

// The entries a window-message lookup (code 0, id 0) can match.
bool is_window_entry(const AFX_MSGMAP_ENTRY& e) { return e.nCode == 0 && e.nID == 0; }

bool by_message(const std::pair<UINT, const AFX_MSGMAP_ENTRY*>& a, const std::pair<UINT, const AFX_MSGMAP_ENTRY*>& b) {
    return a.first < b.first;
}

MessageIndex* build_index(const AFX_MSGMAP* map) {
    auto* index = new MessageIndex;
    for (const AFX_MSGMAP* m = map; m; m = base_of(m)) {
        // An entry without a handler function ends each table.
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->pfn; ++e) {
            if (!is_window_entry(*e)) continue;
            if (e->nMessage < MessageIndex::direct_limit) {
                std::uint16_t& place = index->place[e->nMessage];
                // A filled place belongs to an earlier entry, from a more derived class or higher
                // in the same table, and that one wins.
                if (place) continue;
                // The list starts with a null entry, so the first handler gets place 1 and 0 keeps
                // meaning none.
                place = static_cast<std::uint16_t>(index->entries.size());
                index->entries.push_back(e);
            } else {
                index->others.emplace_back(e->nMessage, e);
            }
        }
    }
    // Stable, so the first entry of a message (the most derived one) comes first.
    std::stable_sort(index->others.begin(), index->others.end(), by_message);
    return index;
}

} // namespace

const AFX_MSGMAP_ENTRY* MessageIndex::find_other(UINT message) const {
    // Only the message number is compared, so the null pointer in the key plays no part and the
    // search lands on the first entry for the message.
    const auto it = std::lower_bound(others.begin(), others.end(), std::pair{message, static_cast<const AFX_MSGMAP_ENTRY*>(nullptr)}, by_message);
    return it != others.end() && it->first == message ? it->second : nullptr;
}

const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map; map = base_of(map))
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
            if (matches(*e, message, code, id)) return e;
    return nullptr;
}

const MessageIndex* index_map(const AFX_MSGMAP* map) {
    // Acquire pairs with the release in the exchange below, so a reader that sees the pointer also
    // sees the finished index.
    const MessageIndex* index = map->index.load(std::memory_order_acquire);
    if (index) return index;
    MessageIndex* built = build_index(map);
    // If another thread published first, the exchange fails and loads that thread's index into the
    // variable; the one built here was never shared and can be deleted.
    if (map->index.compare_exchange_strong(index, built, std::memory_order_acq_rel)) return built;
    delete built;
    return index;
}

} // namespace platform::afx
