#include "kernel/layer_scope.h"

#include <atomic>

#include "kernel/stop_requests.h"

namespace platform::kernel {

namespace {

// Read by the freeze signal handler on the same thread, so it is a lock-free atomic; plain
// loads and stores suffice because only the owning thread writes it.
[[gnu::tls_model("initial-exec")]] thread_local std::atomic<int> depth{0};

} // namespace

LayerScope::LayerScope() {
    depth.store(depth.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

LayerScope::~LayerScope() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const int left = depth.load(std::memory_order_relaxed) - 1;
    depth.store(left, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (left == 0) honour_stop_requests();
}

bool inside_layer() { return depth.load(std::memory_order_relaxed) > 0; }

} // namespace platform::kernel
