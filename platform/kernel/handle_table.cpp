/*
 * Maps pointer-sized handle values to shared objects held in slots. An insertion takes a freed
 * index or the next unused one, publishes the object through the slot's `live` pointer and packs
 * tag, index and generation into the handle. A lookup unpacks and checks those parts, then reads
 * `live` inside a read section. A removal clears `live`, waits for readers, takes the object out
 * and advances the generation before the index is reused. The mutex serialises insertions and
 * removals; lookups rely on the order of the atomic stores.
 */
#include "kernel/handle_table.h"

#include <bit>
#include <utility>

namespace platform::kernel {

namespace {

constexpr unsigned tag_bits = 4;
constexpr std::uint64_t tag_mask = (1u << tag_bits) - 1;
constexpr std::uint64_t index_mask = (std::uint64_t{1} << 28) - 1;
constexpr std::uint32_t max_slots = index_mask - 1;

// Index 0 is never used so that no handle packs to a small integer; the generation sits in
// the upper half, which keeps every handle clear of NULL and the pseudo-handles -1 and -2.
std::uintptr_t pack(unsigned tag, std::uint32_t index, std::uint32_t generation) {
    // Tag 1, index 0 and generation 1 pack to 0x100000011: the low 4 bits are the tag, the next 28
    // the index plus one.
    return static_cast<std::uintptr_t>((std::uint64_t{generation} << 32) |
                                       ((std::uint64_t{index} + 1) << tag_bits) | tag);
}

std::uint64_t value_of(const void* handle) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
}

} // namespace

HandleTable::HandleTable(unsigned tag) : tag_(tag & tag_mask) {}

unsigned HandleTable::chunk_of(std::uint32_t index) {
    // Chunk c starts at index (2^c - 1) * 64. Indexes 0 to 63 give chunk 0, 64 to 191 chunk 1, and
    // 192 gives bit_width(4) - 1 = 2.
    return static_cast<unsigned>(std::bit_width((std::uint64_t{index} >> first_chunk_bits) + 1)) - 1;
}

HandleTable::Slot* HandleTable::slot_at(std::uint32_t index) const {
    const unsigned chunk = chunk_of(index);
    Slot* slots = chunks_[chunk].load(std::memory_order_acquire);
    if (!slots) return nullptr;
    return slots + (index - (((std::uint64_t{1} << chunk) - 1) << first_chunk_bits));
}

void* HandleTable::insert(std::shared_ptr<Object> object) {
    LayerScope scope;
    std::lock_guard lock(mutex_);
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (used_ >= max_slots) return nullptr;
        index = used_++;
        if (!slot_at(index)) {
            const unsigned chunk = chunk_of(index);
            // Pairs with the acquire load in slot_at, so a lookup without the mutex that sees the
            // chunk also sees its slots constructed.
            chunks_[chunk].store(new Slot[std::size_t{1} << (chunk + first_chunk_bits)],
                                 std::memory_order_release);
        }
    }
    Slot& slot = *slot_at(index);
    slot.object = std::move(object);
    // Stored after `object`, because find copies that pointer as soon as it sees `live` set.
    slot.live.store(slot.object.get(), std::memory_order_release);
    ++live_count_;
    return reinterpret_cast<void*>(
        pack(tag_, index, slot.generation.load(std::memory_order_relaxed)));
}

HandleTable::Slot* HandleTable::slot_of(const void* handle) const {
    const std::uint64_t value = value_of(handle);
    if ((value & tag_mask) != tag_) return nullptr;
    const std::uint64_t packed_index = (value >> tag_bits) & index_mask;
    const auto generation = static_cast<std::uint32_t>(value >> 32);
    if (packed_index == 0 || packed_index > max_slots) return nullptr;
    const auto index = static_cast<std::uint32_t>(packed_index - 1);
    if (reinterpret_cast<std::uintptr_t>(handle) != pack(tag_, index, generation)) return nullptr;
    Slot* slot = slot_at(index);
    if (!slot || slot->generation.load(std::memory_order_acquire) != generation) return nullptr;
    return slot;
}

// A removal unpublishes `live` before it changes the generation and waits for the sections in
// flight, so an object seen here, with its handle's generation, stays valid to the section's end.
Object* HandleTable::live_object(const Slot* slot, const void* handle) {
    if (!slot) return nullptr;
    Object* object = slot->live.load(std::memory_order_seq_cst);
    // The slot may have been closed and reused since slot_of checked it, so the generation is
    // compared again after `live` is read.
    if (!object || slot->generation.load(std::memory_order_acquire) != value_of(handle) >> 32)
        return nullptr;
    return object;
}

std::shared_ptr<Object> HandleTable::find(const void* handle) const {
    ReadSection section;
    const Slot* slot = slot_of(handle);
    return live_object(slot, handle) ? slot->object : nullptr;
}

std::shared_ptr<Object> HandleTable::release(Slot& slot, const void* handle) {
    slot.live.store(nullptr, std::memory_order_seq_cst);
    wait_for_readers();
    // Moving the pointer out earlier would race with a find that is still copying it.
    std::shared_ptr<Object> object = std::move(slot.object);
    // A generation of 0 would let a stale handle match a reused slot after wrapping.
    std::uint32_t generation = slot.generation.load(std::memory_order_relaxed) + 1;
    if (generation == 0) generation = 1;
    slot.generation.store(generation, std::memory_order_release);
    // The index returns to the free list with its generation already advanced: a handle of
    // generation 1 no longer matches once the slot holds 2.
    free_.push_back(static_cast<std::uint32_t>(((value_of(handle) >> tag_bits) & index_mask) - 1));
    --live_count_;
    return object;
}

std::shared_ptr<Object> HandleTable::remove(const void* handle) {
    // Declared outside the block so that the mutex is released before the caller can drop the last
    // share and run the object's destructor.
    std::shared_ptr<Object> object;
    {
        LayerScope scope;
        std::lock_guard lock(mutex_);
        Slot* slot = slot_of(handle);
        if (!slot || !slot->live.load(std::memory_order_relaxed)) return nullptr;
        object = release(*slot, handle);
    }
    return object;
}

std::size_t HandleTable::size() const {
    LayerScope scope;
    std::lock_guard lock(mutex_);
    return live_count_;
}

} // namespace platform::kernel
