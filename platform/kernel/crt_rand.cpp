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
// The multiplier is odd, so the step can be undone: 0xB9B33155 is its inverse mod 2^32.
constexpr Affine kStepBack{0xB9B33155u, 0u - 2531011u * 0xB9B33155u};
static_assert(kStep.then(kStepBack)(12345u) == 12345u);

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

// Lanes of 16-bit halves, because 16-bit multiplies are what vector units do well: with
// s = h * 2^16 + l and a jump s -> s * M + C, the low half is l * Ml + Cl and the high half is
// the high word of l * Ml, plus h * Ml + l * Mh + Ch and the carry out of the low half, each
// taken mod 2^16; the value is the high half less its top bit.
void rand_fill(std::uint16_t* out, std::size_t count) {
    constexpr std::size_t kLanes = 32;
    constexpr Affine kJump = steps(kLanes);
    constexpr unsigned kMl = kJump.mul & 0xFFFF, kMh = kJump.mul >> 16;
    constexpr unsigned kCl = kJump.add & 0xFFFF, kCh = kJump.add >> 16;
    std::uint32_t s = t_state;
    std::size_t i = 0;
    if (count >= kLanes) {
        // Lane j holds the state after i + j + 1 steps.
        std::uint16_t hi[kLanes], lo[kLanes];
        for (std::size_t j = 0; j < kLanes; ++j) {
            s = kStep(s);
            hi[j] = static_cast<std::uint16_t>(s >> 16);
            lo[j] = static_cast<std::uint16_t>(s);
        }
        for (; i + kLanes <= count; i += kLanes) {
            for (std::size_t j = 0; j < kLanes; ++j) out[i + j] = hi[j] & 0x7FFF;
            for (std::size_t j = 0; j < kLanes; ++j) {
                // Unsigned: 16-bit values would multiply as int, which can overflow.
                const unsigned l = lo[j], h = hi[j];
                const auto low = static_cast<std::uint16_t>(l * kMl + kCl);
                hi[j] = static_cast<std::uint16_t>(((l * kMl) >> 16) + h * kMl + l * kMh + kCh + (low < kCl));
                lo[j] = low;
            }
        }
        s = kStepBack(static_cast<std::uint32_t>(hi[0]) << 16 | lo[0]);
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
