#include "backend/headless/z_order.h"

#include <algorithm>

namespace platform::backend {

const ZOrder::Entry* ZOrder::find(WindowId id) const {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

// Windows owned by a topmost window are topmost too, as on the platform. Owner chains end:
// a window's owner is in the order before it is.
bool ZOrder::in_top_band(const Entry& entry) const {
    for (const Entry* e = &entry; e; e = find(e->owner))
        if (e->topmost) return true;
    return false;
}

void ZOrder::put_on_top_of_band(bool top_band, const std::vector<Entry>& group) {
    const auto first_of_band =
        top_band ? entries_.begin()
                 : std::find_if(entries_.begin(), entries_.end(),
                                [this](const Entry& e) { return !in_top_band(e); });
    entries_.insert(first_of_band, group.begin(), group.end());
}

void ZOrder::insert(WindowId id, WindowId owner, bool topmost) {
    if (!id || find(id)) return;
    const Entry* owner_entry = find(owner);
    const Entry entry{id, owner_entry ? owner : nullptr, topmost};
    put_on_top_of_band(topmost || (owner_entry && in_top_band(*owner_entry)), {entry});
}

void ZOrder::remove(WindowId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    // The windows it owned stay where they are, owned by nobody.
    for (Entry& e : entries_)
        if (e.owner == id) e.owner = nullptr;
}

void ZOrder::raise(WindowId id) {
    const Entry* entry = find(id);
    if (!entry) return;
    const bool top_band = in_top_band(*entry);
    // The window comes up with the windows it owns in its band, directly or not. Walking from
    // the bottom up meets an owner before the windows it owns, which are above it.
    std::vector<WindowId> group{id};
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (std::find(group.begin(), group.end(), it->owner) != group.end() &&
            in_top_band(*it) == top_band)
            group.push_back(it->id);
    std::vector<Entry> taken;  // keeps their order, top first
    std::erase_if(entries_, [&](const Entry& e) {
        if (std::find(group.begin(), group.end(), e.id) == group.end()) return false;
        taken.push_back(e);
        return true;
    });
    put_on_top_of_band(top_band, taken);
}

std::vector<WindowId> ZOrder::top_to_bottom() const {
    std::vector<WindowId> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    return ids;
}

} // namespace platform::backend
