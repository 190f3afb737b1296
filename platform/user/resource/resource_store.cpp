/*
 * Keeps the resources in one append-only list, filled from the linked table when store() is first
 * called and extended by add(). A lookup filters by type and name, then lets choose() settle the
 * language. Handles carry a position in the list, which entry_at() turns back into an entry.
 * Readers share the mutex and add() takes it exclusively; entry pointers stay usable after
 * unlocking because a deque does not move its elements when it grows at the end.
 */
#include "user/resource/resource_store.h"

#include <algorithm>
#include <array>
#include <mutex>

using platform::resources::LinkedTable;

// Defined by the source the resource compiler generates; absent from a program without a
// resource script.
extern "C" __attribute__((weak)) const LinkedTable tandro_linked_resources;

namespace platform::user::resources {
namespace {

// Handles are a tag and the entry's position + 1, never a pointer, so a made-up handle is
// recognised instead of followed.
constexpr std::uintptr_t resource_tag = std::uintptr_t{0x5253} << 32;  // HRSRC
constexpr std::uintptr_t data_tag = std::uintptr_t{0x5244} << 32;      // HGLOBAL
constexpr std::uintptr_t tag_mask = ~std::uintptr_t{0xFFFFFFFF};

constexpr WORD thread_language = 0x0409;  // English (United States)

// The low ten bits are the primary language: 0x0409 and 0x0809 both give 0x009.
bool same_primary_language(WORD a, WORD b) { return (a & 0x3FF) == (b & 0x3FF); }

// The first rule some candidate meets decides; within a rule the lowest language wins.
const Entry* choose(const std::vector<const Entry*>& candidates, std::optional<WORD> language) {
    using Rule = bool (*)(WORD candidate, WORD wanted);
    static constexpr std::array<Rule, 4> any_language = {
        [](WORD c, WORD) { return c == thread_language; },
        [](WORD c, WORD) { return c == 0; },
        [](WORD c, WORD) { return same_primary_language(c, thread_language); },
        [](WORD, WORD) { return true; },
    };
    // A request for 0x0C07 accepts 0x0C07, then 0x0007, but not 0x0407.
    static constexpr std::array<Rule, 2> one_language = {
        [](WORD c, WORD w) { return c == w; },
        [](WORD c, WORD w) { return c == (w & 0x3FF); },
    };
    const std::span<const Rule> rules = language ? std::span<const Rule>(one_language) : std::span<const Rule>(any_language);
    // The order of the rules is the priority. With no language asked for and candidates 0x0407 and
    // 0x0809, the first two rules match nothing and the third picks 0x0809, although 0x0407 is
    // lower.
    for (Rule rule : rules) {
        const Entry* best = nullptr;
        for (const Entry* e : candidates) {
            if (rule(e->language, language.value_or(0)) && (!best || e->language < best->language)) best = e;
        }
        if (best) return best;
    }
    return nullptr;
}

} // namespace

Store::Store() {
    const LinkedTable* table = &tandro_linked_resources;
    // An undefined weak symbol has a null address, so a program with no table gets an empty store.
    if (!table) return;
    for (DWORD i = 0; i < table->count; ++i) {
        const platform::resources::LinkedResource& r = table->entries[i];
        // The span points at the linked bytes themselves; only add() makes a copy.
        append(key_of(r.type_name, r.type_id), key_of(r.name, r.name_id), r.language,
               std::span<const std::uint8_t>(r.data, r.size));
    }
}

// Takes no lock: add() already holds it, and the constructor runs before the store is shared. The
// index is the size before the push, so it equals the new entry's position.
void Store::append(Key type, Key name, WORD language, std::span<const std::uint8_t> data) {
    entries_.push_back(Entry{std::move(type), std::move(name), language, data, entries_.size()});
}

Found Store::find(const Key& type, const Key& name, std::optional<WORD> language) const {
    std::shared_lock lock(mutex_);
    bool type_seen = false;
    std::vector<const Entry*> candidates;
    for (const Entry& e : entries_) {
        if (!(e.type == type)) continue;
        type_seen = true;
        if (e.name == name) candidates.push_back(&e);
    }
    if (!type_seen) return Found{nullptr, Missing::type};
    if (candidates.empty()) return Found{nullptr, Missing::name};
    const Entry* chosen = choose(candidates, language);
    // `missing` says language even on success, so it means something only when `entry` is null.
    return Found{chosen, Missing::language};
}

bool Store::add(Key type, Key name, WORD language, std::span<const std::uint8_t> bytes) {
    // Held over both the check and the append, so two threads cannot add the same resource twice.
    std::unique_lock lock(mutex_);
    const bool exists = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == type && e.name == name && e.language == language;
    });
    if (exists) return false;
    auto& copy = added_bytes_.emplace_back(bytes.begin(), bytes.end());
    copy.reserve(1);  // so that even empty data has an address to lock
    append(std::move(type), std::move(name), language, std::span<const std::uint8_t>(copy));
    return true;
}

// The + 1 keeps the low half nonzero: entry 0 becomes tag | 1.
HRSRC Store::handle_of(const Entry* entry) const {
    return reinterpret_cast<HRSRC>(resource_tag | (entry->index + 1));
}

HGLOBAL Store::data_handle_of(const Entry* entry) const {
    return reinterpret_cast<HGLOBAL>(data_tag | (entry->index + 1));
}

const Entry* Store::entry_of(HRSRC handle) const { return entry_at(handle, resource_tag); }

const Entry* Store::entry_of_data(HGLOBAL handle) const { return entry_at(handle, data_tag); }

const Entry* Store::entry_at(const void* handle, std::uintptr_t tag) const {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    // The tag differs per handle kind, so an HGLOBAL passed as an HRSRC yields null.
    if ((value & tag_mask) != tag) return nullptr;
    const std::uintptr_t position = value & ~tag_mask;
    std::shared_lock lock(mutex_);
    return position >= 1 && position <= entries_.size() ? &entries_[position - 1] : nullptr;
}

Store& store() {
    static Store* const instance = new Store;
    return *instance;
}

} // namespace platform::user::resources
