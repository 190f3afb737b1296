#include "afx/message_dispatch.h"

namespace platform::afx {
namespace {

bool matches(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id) {
    return e.nMessage == message && e.nCode == code && e.nID <= id && id <= e.nLastID;
}

const AFX_MSGMAP* base_of(const AFX_MSGMAP* map) { return map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr; }

// The entries a window-message lookup (code 0, id 0) can match.
bool is_window_entry(const AFX_MSGMAP_ENTRY& e) { return e.nCode == 0 && e.nID == 0; }

// Keeps the first entry for a message, as the lookup in declaration order would.
void add(MessageIndex* slots, std::size_t mask, const AFX_MSGMAP_ENTRY& e) {
    for (std::size_t i = MessageIndex::hash(e.nMessage) & mask;; i = (i + 1) & mask) {
        MessageIndex& slot = slots[i];
        if (slot.entry && slot.message == e.nMessage) return;
        if (!slot.entry) {
            slot = {e.nMessage, &e};
            return;
        }
    }
}

// The block of slots, its mask in the slot before the first.
MessageIndex* build_index(const AFX_MSGMAP* map) {
    std::size_t count = 0;
    for (const AFX_MSGMAP* m = map; m; m = base_of(m))
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->pfn; ++e) count += is_window_entry(*e);
    std::size_t size = 4;
    while (size < 2 * count + 1) size *= 2;
    auto* block = new MessageIndex[size + 1]();
    block[0].message = static_cast<UINT>(size - 1);
    MessageIndex* slots = block + 1;
    for (const AFX_MSGMAP* m = map; m; m = base_of(m))
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->pfn; ++e)
            if (is_window_entry(*e)) add(slots, size - 1, *e);
    return slots;
}

} // namespace

const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map; map = base_of(map))
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
            if (matches(*e, message, code, id)) return e;
    return nullptr;
}

const MessageIndex* index_map(const AFX_MSGMAP* map) {
    const MessageIndex* index = map->index.load(std::memory_order_acquire);
    if (index) return index;
    MessageIndex* built = build_index(map);
    if (map->index.compare_exchange_strong(index, built, std::memory_order_acq_rel)) return built;
    delete[] (built - 1);
    return index;
}

} // namespace platform::afx
