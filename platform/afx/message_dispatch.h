// Finding the entry of a message map chain that handles a message.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <platform/afx/MessageMap.h>

namespace platform::afx {

// The index of a map chain's window-message entries, first match kept. The system's messages
// (below WM_USER, the ones dispatched all the time) go through a direct table; the others
// (private, reflected, registered) through a sorted list. Built once per map and never
// changed, so readers need no lock.
struct MessageIndex {
    static constexpr UINT direct_limit = 0x0400;

    // Per message below the limit, its place in `entries`; 0 is the empty entry.
    std::array<std::uint16_t, direct_limit> place{};
    std::vector<const AFX_MSGMAP_ENTRY*> entries{nullptr};
    std::vector<std::pair<UINT, const AFX_MSGMAP_ENTRY*>> others;  // by message

    const AFX_MSGMAP_ENTRY* find(UINT message) const {
        if (message < direct_limit) return entries[place[message]];
        return find_other(message);
    }
    const AFX_MSGMAP_ENTRY* find_other(UINT message) const;
};

// The first matching entry of the map or of its bases, in declaration order, or null.
const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Builds and publishes the map's index (once; racing threads keep the first published).
const MessageIndex* index_map(const AFX_MSGMAP* map);

// The entry for a window message (code and id 0).
inline const AFX_MSGMAP_ENTRY* find_window_entry(const AFX_MSGMAP* map, UINT message) {
    const MessageIndex* index = map->index.load(std::memory_order_acquire);
    if (!index) index = index_map(map);
    return index->find(message);
}

} // namespace platform::afx
