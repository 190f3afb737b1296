#include "afx/message_dispatch.h"

#include <cstdint>

namespace platform::afx {
namespace {

bool matches(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id) {
    return e.nMessage == message && e.nCode == code && e.nID <= id && id <= e.nLastID;
}

// Maps are immutable static tables, so a remembered answer never goes stale.
struct CacheSlot {
    const AFX_MSGMAP* map;
    UINT message;
    const AFX_MSGMAP_ENTRY* entry;
};
constexpr std::size_t cache_size = 256;
thread_local CacheSlot cache[cache_size];

std::size_t slot_of(const AFX_MSGMAP* map, UINT message) {
    const auto key = (reinterpret_cast<std::uintptr_t>(map) >> 4) ^ (message * 2654435761u);
    return (key ^ (key >> 8)) % cache_size;
}

} // namespace

const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
            if (matches(*e, message, code, id)) return e;
    return nullptr;
}

const AFX_MSGMAP_ENTRY* find_window_entry(const AFX_MSGMAP* map, UINT message) {
    CacheSlot& slot = cache[slot_of(map, message)];
    if (slot.map != map || slot.message != message) slot = {map, message, find_entry(map, message, 0, 0)};
    return slot.entry;
}

} // namespace platform::afx
