/*
 * Hands out and resolves handles built from a table tag, a slot number and the slot's generation.
 * insert takes a free slot or grows the vector. find and remove check a handle through slot_of,
 * and release empties the slot, raises its generation and queues it for reuse. Look-ups share the
 * mutex; changes hold it alone.
 */
#include "kernel/handle_table.h"

#include <mutex>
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
    // Tag 1, index 0 and generation 1 give 0x100000011: the generation from bit 32, index + 1 from
    // bit 4, the tag in the low four bits.
    return static_cast<std::uintptr_t>((std::uint64_t{generation} << 32) |
                                       ((std::uint64_t{index} + 1) << tag_bits) | tag);
}

} // namespace

HandleTable::HandleTable(unsigned tag) : tag_(tag & tag_mask) {}

void* HandleTable::insert(std::shared_ptr<Object> object) {
    // Declared before the lock and so destroyed after it: leaving the outermost scope may freeze
    // or suspend the thread, which must not happen with the mutex held.
    LayerScope scope;
    std::unique_lock lock(mutex_);
    std::uint32_t index;
    if (!free_.empty()) {
        // The slot keeps the generation that release raised: once 0x100000011 is closed, its slot
        // is next handed out as 0x200000011.
        index = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() >= max_slots) return nullptr;
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    ++live_;
    return reinterpret_cast<void*>(pack(tag_, index, slot.generation));
}

// Call with the mutex held, and drop the pointer with it: a later insert may reallocate the
// vector.
const HandleTable::Slot* HandleTable::slot_of(const void* handle) const {
    const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    if ((value & tag_mask) != tag_) return nullptr;
    const std::uint64_t packed_index = (value >> tag_bits) & index_mask;
    const auto generation = static_cast<std::uint32_t>(value >> 32);
    // Indexes are packed plus one, so 0 is invalid and the highest valid value equals the slot
    // count.
    if (packed_index == 0 || packed_index > slots_.size()) return nullptr;
    const Slot& slot = slots_[packed_index - 1];
    if (slot.generation != generation || !slot.object) return nullptr;
    if (reinterpret_cast<std::uintptr_t>(handle) != pack(tag_, packed_index - 1, generation))
        return nullptr;
    return &slot;
}

HandleTable::Slot* HandleTable::slot_of(const void* handle) {
    return const_cast<Slot*>(std::as_const(*this).slot_of(handle));
}

std::shared_ptr<Object> HandleTable::find(const void* handle) const {
    LayerScope scope;
    std::shared_lock lock(mutex_);
    const Slot* slot = slot_of(handle);
    return slot ? slot->object : nullptr;
}

std::shared_ptr<Object> HandleTable::release(Slot& slot, const void* handle) {
    std::shared_ptr<Object> object = std::move(slot.object);
    slot.object.reset();
    // A generation of 0 would let a stale handle match a reused slot after wrapping.
    if (++slot.generation == 0) slot.generation = 1;
    const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    free_.push_back(static_cast<std::uint32_t>(((value >> tag_bits) & index_mask) - 1));
    --live_;
    return object;
}

std::shared_ptr<Object> HandleTable::remove(const void* handle) {
    std::shared_ptr<Object> object;
    {
        LayerScope scope;
    std::unique_lock lock(mutex_);
        Slot* slot = slot_of(handle);
        if (!slot) return nullptr;
        object = release(*slot, handle);
    }
    return object;
}

std::size_t HandleTable::size() const {
    LayerScope scope;
    std::shared_lock lock(mutex_);
    return live_;
}

} // namespace platform::kernel
