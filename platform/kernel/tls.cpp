// Thread-local storage slots. Each index has a generation that changes when it is allocated
// and when it is freed (odd while allocated); a thread's value counts only if it was stored
// under the current generation. So TlsFree clears the slot in every thread at once, and a new
// index reads 0 everywhere, without touching other threads' storage.
#include <array>
#include <atomic>
#include <mutex>

#include "kernel/fail.h"
#include "kernel/thread.h"

namespace platform::kernel {

namespace {

constexpr DWORD tls_indexes = 1088;

struct TlsIndexes {
    std::mutex allocation;
    std::array<std::atomic<std::uint32_t>, tls_indexes> generation{};
};

TlsIndexes& indexes() {
    static TlsIndexes* instance = new TlsIndexes;
    return *instance;
}

// The index's generation while allocated, or 0 for a bad or free index.
std::uint32_t live_generation(DWORD index) {
    if (index >= tls_indexes) return 0;
    const std::uint32_t generation = indexes().generation[index].load(std::memory_order_acquire);
    return (generation & 1) ? generation : 0;
}

} // namespace

} // namespace platform::kernel

namespace k = platform::kernel;

DWORD TlsAlloc() {
    k::TlsIndexes& all = k::indexes();
    std::lock_guard lock(all.allocation);
    for (DWORD i = 0; i < k::tls_indexes; ++i) {
        auto& generation = all.generation[i];
        const std::uint32_t g = generation.load(std::memory_order_relaxed);
        if (g & 1) continue;
        // Skipping 0 keeps "never stored" distinct from every live generation.
        generation.store(g + 1 == 0 ? 1 : g + 1, std::memory_order_release);
        return i;
    }
    return platform::fail<DWORD>(ERROR_NOT_ENOUGH_MEMORY, TLS_OUT_OF_INDEXES);
}

BOOL TlsFree(DWORD index) {
    k::TlsIndexes& all = k::indexes();
    std::lock_guard lock(all.allocation);
    if (!k::live_generation(index)) return platform::fail(ERROR_INVALID_PARAMETER);
    all.generation[index].fetch_add(1, std::memory_order_release);
    return TRUE;
}

LPVOID TlsGetValue(DWORD index) {
    const std::uint32_t generation = k::live_generation(index);
    if (!generation) return platform::fail<LPVOID>(ERROR_INVALID_PARAMETER, nullptr);
    const auto& values = k::current_thread().tls;
    SetLastError(ERROR_SUCCESS);
    if (index >= values.size() || values[index].generation != generation) return nullptr;
    return values[index].value;
}

BOOL TlsSetValue(DWORD index, LPVOID value) {
    const std::uint32_t generation = k::live_generation(index);
    if (!generation) return platform::fail(ERROR_INVALID_PARAMETER);
    auto& values = k::current_thread().tls;
    if (index >= values.size()) values.resize(index + 1);
    values[index] = {value, generation};
    return TRUE;
}
