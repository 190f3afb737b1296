#include "user/input/cursor.h"

#include <atomic>
#include <cstdint>

namespace platform::user {

namespace {

// Both coordinates in one word, so a reader never sees x of one move and y of another.
std::atomic<std::uint64_t> packed_position{0};

std::uint64_t pack(POINT p) {
    return (std::uint64_t{static_cast<std::uint32_t>(p.x)} << 32) | static_cast<std::uint32_t>(p.y);
}

} // namespace

POINT cursor_position() {
    const std::uint64_t packed = packed_position.load(std::memory_order_relaxed);
    return POINT{static_cast<LONG>(static_cast<std::uint32_t>(packed >> 32)),
                 static_cast<LONG>(static_cast<std::uint32_t>(packed))};
}

void set_cursor_position(POINT point) {
    packed_position.store(pack(point), std::memory_order_relaxed);
}

} // namespace platform::user
