// Finding the entry of a message map chain that handles a message.
#pragma once

#include <platform/afx/MessageMap.h>

namespace platform::afx {

// The index of a map chain: an open-addressed table from message to the entry that handles
// it, first match kept. One block of slots, a power of two at most half full, preceded by a
// slot whose `message` holds the mask; the map points at the first real slot. Built once per
// map and never changed, so readers need no lock.
struct MessageIndex {
    UINT message;
    const AFX_MSGMAP_ENTRY* entry;

    static std::size_t hash(UINT message) { return (message * 2654435761u) >> 8; }
};

// The first matching entry of the map or of its bases, in declaration order, or null.
const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Builds and publishes the map's index (once; racing threads keep the first published).
const MessageIndex* index_map(const AFX_MSGMAP* map);

// The entry for a window message (code and id 0): one probe of the chain's index.
inline const AFX_MSGMAP_ENTRY* find_window_entry(const AFX_MSGMAP* map, UINT message) {
    const MessageIndex* slots = map->index.load(std::memory_order_acquire);
    if (!slots) slots = index_map(map);
    const std::size_t mask = slots[-1].message;
    for (std::size_t i = MessageIndex::hash(message) & mask;; i = (i + 1) & mask)
        if (!slots[i].entry || slots[i].message == message) return slots[i].entry;
}

} // namespace platform::afx
