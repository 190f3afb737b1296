#include "kernel/read_sections.h"

#include <array>
#include <atomic>
#include <thread>

namespace platform::kernel {

namespace {

constexpr std::size_t stripe_count = 64;

// Two lines each: neighbouring lines are fetched in pairs.
struct alignas(128) Stripe {
    std::atomic<unsigned> readers{0};
};

std::array<Stripe, stripe_count>& stripes() {
    static auto* all = new std::array<Stripe, stripe_count>;
    return *all;
}

Stripe& own_stripe() {
    static std::atomic<std::size_t> next{0};
    [[gnu::tls_model("initial-exec")]] thread_local Stripe* own = nullptr;
    if (!own) own = &stripes()[next.fetch_add(1, std::memory_order_relaxed) % stripe_count];
    return *own;
}

} // namespace

// Sequentially consistent on both sides: either the reader sees the entry unpublished, or the
// writer sees the reader's count.
ReadSection::ReadSection() { own_stripe().readers.fetch_add(1, std::memory_order_seq_cst); }

ReadSection::~ReadSection() { own_stripe().readers.fetch_sub(1, std::memory_order_release); }

void wait_for_readers() {
    for (Stripe& stripe : stripes())
        while (stripe.readers.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
}

} // namespace platform::kernel
