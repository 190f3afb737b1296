// Finding the entry of a message map chain that handles a message.
#pragma once

#include <vector>

#include <platform/afx/MessageMap.h>

namespace platform::afx {

// An open-addressed table from message to the entry that handles it, for one map and its
// bases. Built once per map and never changed, so readers need no lock.
struct MessageIndex {
    struct Slot {
        UINT message = 0;
        const AFX_MSGMAP_ENTRY* entry = nullptr;
    };
    std::vector<Slot> slots;  // a power of two, at most half full
    std::size_t mask = 0;

    static std::size_t hash(UINT message) { return (message * 2654435761u) >> 8; }

    const AFX_MSGMAP_ENTRY* find(UINT message) const {
        for (std::size_t i = hash(message) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (!slot.entry || slot.message == message) return slot.entry;
        }
    }
};

// The first matching entry of the map or of its bases, in declaration order, or null.
const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Builds and publishes the map's index (once; racing threads keep the first published).
const MessageIndex& index_map(const AFX_MSGMAP* map);

// The entry for a window message (code and id 0): one probe of the chain's index.
inline const AFX_MSGMAP_ENTRY* find_window_entry(const AFX_MSGMAP* map, UINT message) {
    const MessageIndex* index = map->index.load(std::memory_order_acquire);
    return (index ? *index : index_map(map)).find(message);
}

} // namespace platform::afx
