#include <platform/win32/crt.h>

namespace platform::crt {
namespace {

// One step of the generator is the affine map s -> s * mul + add (mod 2^32); k steps compose
// into one such map, which lets independent lanes each jump k values ahead.
struct Affine {
    std::uint32_t mul;
    std::uint32_t add;

    constexpr std::uint32_t operator()(std::uint32_t s) const { return s * mul + add; }
    constexpr Affine then(Affine next) const { return {mul * next.mul, add * next.mul + next.add}; }
};

constexpr Affine kStep{214013u, 2531011u};

constexpr Affine steps(unsigned k) {
    Affine a{1u, 0u};
    for (unsigned i = 0; i < k; ++i) a = a.then(kStep);
    return a;
}

constexpr std::uint16_t output(std::uint32_t s) { return static_cast<std::uint16_t>((s >> 16) & 0x7FFF); }

static_assert(output(kStep(1u)) == 41 && output(kStep(kStep(1u))) == 18467);

// Never seeded: every thread starts at 1.
thread_local std::uint32_t t_state = 1;

} // namespace

int rand() {
    t_state = kStep(t_state);
    return output(t_state);
}

void srand(unsigned int seed) { t_state = seed; }

void rand_fill(std::uint16_t* out, std::size_t count) {
    constexpr std::size_t kLanes = 8;
    constexpr Affine kJump = steps(kLanes);
    std::uint32_t s = t_state;
    std::size_t i = 0;
    if (count >= kLanes) {
        // Lane j holds the state after i + j + 1 steps.
        std::uint32_t lane[kLanes];
        for (auto& l : lane) l = s = kStep(s);
        for (;;) {
            for (std::size_t j = 0; j < kLanes; ++j) out[i + j] = output(lane[j]);
            i += kLanes;
            s = lane[kLanes - 1];
            if (i + kLanes > count) break;
            for (auto& l : lane) l = kJump(l);
        }
    }
    for (; i < count; ++i) out[i] = output(s = kStep(s));
    t_state = s;
}

} // namespace platform::crt

// The targets of the linker's --wrap: the program's rand() and srand() arrive here.
extern "C" {
int __wrap_rand(void);
void __wrap_srand(unsigned int seed);
}

int __wrap_rand(void) { return platform::crt::rand(); }

void __wrap_srand(unsigned int seed) { platform::crt::srand(seed); }
