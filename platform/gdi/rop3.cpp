#include "gdi/rop3.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <type_traits>

namespace platform::gdi::rop3 {

namespace {

// Four 32-bit lanes; the compiler turns these into SSE2 (or the target's vectors) at -O2.
using V = std::uint32_t __attribute__((vector_size(16)));
constexpr int lanes = 4;

inline V load(const std::uint32_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store(std::uint32_t* p, V v) { std::memcpy(p, &v, sizeof v); }
inline V splat(std::uint32_t x) { return V{x, x, x, x}; }

// d = op(s, d) over a row, a cache line per step.
template <class Op>
void sd_row(const std::uint32_t* s, std::uint32_t* d, int n, Op op) {
    int i = 0;
    for (; i + 4 * lanes <= n; i += 4 * lanes) {
        const V a = op(load(s + i), load(d + i));
        const V b = op(load(s + i + lanes), load(d + i + lanes));
        const V c = op(load(s + i + 2 * lanes), load(d + i + 2 * lanes));
        const V e = op(load(s + i + 3 * lanes), load(d + i + 3 * lanes));
        store(d + i, a);
        store(d + i + lanes, b);
        store(d + i + 2 * lanes, c);
        store(d + i + 3 * lanes, e);
    }
    for (; i < n; ++i) d[i] = op(s[i], d[i]);
}

// d = op(d) over a row.
template <class Op>
void d_row(std::uint32_t* d, int n, Op op) {
    int i = 0;
    for (; i + 2 * lanes <= n; i += 2 * lanes) {
        store(d + i, op(load(d + i)));
        store(d + i + lanes, op(load(d + i + lanes)));
    }
    for (; i < n; ++i) d[i] = op(d[i]);
}

// The minterm masks of a truth table: all ones where the table has a 1.
struct Minterms {
    std::array<std::uint32_t, 8> m;
    explicit Minterms(std::uint8_t index) {
        for (unsigned i = 0; i < 8; ++i) m[i] = ((index >> i) & 1) ? ~0u : 0u;
    }
};

// The sum of minterms, factored on D: for each (P, S) pair the table says what D = 1 and
// D = 0 give.
template <class T>
inline T minterm_sum(const std::array<T, 8>& m, T p, T s, T d) {
    const T ps = p & s, pns = p & ~s, nps = ~p & s, npns = ~p & ~s;
    const T hi = (ps & m[7]) | (pns & m[5]) | (nps & m[3]) | (npns & m[1]);
    const T lo = (ps & m[6]) | (pns & m[4]) | (nps & m[2]) | (npns & m[0]);
    return (d & hi) | (~d & lo);
}

void generic_row(std::uint8_t index, const std::uint32_t* p, std::uint32_t p_solid,
                 const std::uint32_t* s, std::uint32_t* d, int n) {
    const Minterms t(index);
    std::array<V, 8> mv;
    for (std::size_t i = 0; i < 8; ++i) mv[i] = splat(t.m[i]);
    const V ps = splat(p_solid);
    const V zero = splat(0);
    int i = 0;
    for (; i + lanes <= n; i += lanes) {
        const V pv = p ? load(p + i) : ps;
        const V sv = s ? load(s + i) : zero;
        store(d + i, minterm_sum(mv, pv, sv, load(d + i)));
    }
    for (; i < n; ++i) d[i] = minterm_sum(t.m, p ? p[i] : p_solid, s ? s[i] : 0u, d[i]);
}

// Codes that need only the source and destination, run as two-operand loops.
bool source_row(std::uint8_t index, const std::uint32_t* s, std::uint32_t* d, int n) {
    switch (index) {
    case 0xCC: std::memmove(d, s, 4 * static_cast<std::size_t>(n)); return true;
    case 0x88: sd_row(s, d, n, [](auto a, auto b) { return a & b; }); return true;
    case 0xEE: sd_row(s, d, n, [](auto a, auto b) { return a | b; }); return true;
    case 0x66: sd_row(s, d, n, [](auto a, auto b) { return a ^ b; }); return true;
    case 0x33: sd_row(s, d, n, [](auto a, auto) { return ~a; }); return true;
    case 0x44: sd_row(s, d, n, [](auto a, auto b) { return a & ~b; }); return true;
    case 0x11: sd_row(s, d, n, [](auto a, auto b) { return ~(a | b); }); return true;
    case 0xBB: sd_row(s, d, n, [](auto a, auto b) { return ~a | b; }); return true;
    case 0x99: sd_row(s, d, n, [](auto a, auto b) { return ~(a ^ b); }); return true;
    case 0x22: sd_row(s, d, n, [](auto a, auto b) { return ~a & b; }); return true;
    default: return false;
    }
}

// Codes that need only a constant pattern and the destination.
bool solid_row(std::uint8_t index, std::uint32_t p, std::uint32_t* d, int n) {
    switch (index) {
    case 0x00: fill_row(d, 0, n); return true;
    case 0xFF: fill_row(d, ~0u, n); return true;
    case 0xF0: fill_row(d, p, n); return true;
    case 0x0F: fill_row(d, ~p, n); return true;
    case 0x55: d_row(d, n, [](auto a) { return ~a; }); return true;
    case 0xAA: return true;
    }
    // The lambdas run on vectors and on the scalar tail, so the constant comes in both forms.
    const auto pat = [p](auto a) {
        if constexpr (std::is_same_v<decltype(a), V>)
            return splat(p);
        else
            return p;
    };
    switch (index) {
    case 0x5A: d_row(d, n, [&](auto a) { return a ^ pat(a); }); return true;
    case 0xA0: d_row(d, n, [&](auto a) { return a & pat(a); }); return true;
    case 0xFA: d_row(d, n, [&](auto a) { return a | pat(a); }); return true;
    default: return false;
    }
}

} // namespace

std::uint32_t apply(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    return minterm_sum(Minterms(index).m, p, s, d);
}

void fill_row(std::uint32_t* d, std::uint32_t value, int n) {
    // The C library's wide-character fill is a 32-bit memset, tuned for each processor at run
    // time; our own vector stores reach only about three quarters of its speed.
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        std::wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(value),
                     static_cast<std::size_t>(n));
    } else {
        std::fill_n(d, n, value);
    }
}

void apply_row(std::uint8_t index, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d,
               int n) {
    if (!uses_pattern(index)) {
        if (!uses_source(index)) {
            if (solid_row(index, 0, d, n)) return;
        } else if (source_row(index, s, d, n)) {
            return;
        }
    }
    generic_row(index, p, 0, s, d, n);
}

void apply_row_solid(std::uint8_t index, std::uint32_t p, const std::uint32_t* s, std::uint32_t* d,
                     int n) {
    if (!uses_source(index)) {
        if (solid_row(index, p, d, n)) return;
    } else if (!uses_pattern(index) && source_row(index, s, d, n)) {
        return;
    }
    generic_row(index, nullptr, p, s, d, n);
}

namespace {

// The eight values each byte of 1-bit pixels expands to, for one pair of colours. Building it
// costs 2048 stores, so each thread keeps the last one it built.
struct Expansion {
    std::uint32_t zero = 0;
    std::uint32_t one = 0;
    bool built = false;
    alignas(16) std::uint32_t values[256][8];
};

// Not inlined: GCC would otherwise recompute the thread-local address, a call, in every step of
// the caller's loop.
[[gnu::noinline]] const Expansion& expansion_for(std::uint32_t zero, std::uint32_t one) {
    thread_local Expansion e;
    if (!e.built || e.zero != zero || e.one != one) {
        for (unsigned byte = 0; byte < 256; ++byte)
            for (unsigned bit = 0; bit < 8; ++bit)
                e.values[byte][bit] = ((byte >> (7 - bit)) & 1) ? one : zero;
        e.zero = zero;
        e.one = one;
        e.built = true;
    }
    return e;
}

} // namespace

void expand_mono_row(std::uint8_t index, const std::uint8_t* bits, int first_bit,
                     std::uint32_t zero, std::uint32_t one, std::uint32_t* d, int n) {
    const Expansion& e = expansion_for(zero, one);
    const auto scalar = [&](int i) {
        const int bit = first_bit + i;
        return ((bits[bit >> 3] >> (7 - (bit & 7))) & 1) ? one : zero;
    };
    // Whole bytes go through the table, four pixels per vector; two bytes a step, all loads
    // before the stores, since the compiler cannot tell the table from the destination.
    const auto run = [&](auto op) {
        int i = 0;
        for (; i < n && ((first_bit + i) & 7) != 0; ++i) d[i] = op(scalar(i), d[i]);
        for (; i + 16 <= n; i += 16) {
            const std::uint8_t* b = bits + ((first_bit + i) >> 3);
            const std::uint32_t* v = e.values[b[0]];
            const std::uint32_t* w = e.values[b[1]];
            const V r0 = op(load(v), load(d + i));
            const V r1 = op(load(v + lanes), load(d + i + lanes));
            const V r2 = op(load(w), load(d + i + 2 * lanes));
            const V r3 = op(load(w + lanes), load(d + i + 3 * lanes));
            store(d + i, r0);
            store(d + i + lanes, r1);
            store(d + i + 2 * lanes, r2);
            store(d + i + 3 * lanes, r3);
        }
        for (; i + 8 <= n; i += 8) {
            const std::uint32_t* v = e.values[bits[(first_bit + i) >> 3]];
            store(d + i, op(load(v), load(d + i)));
            store(d + i + lanes, op(load(v + lanes), load(d + i + lanes)));
        }
        for (; i < n; ++i) d[i] = op(scalar(i), d[i]);
    };
    switch (index) {
    case 0xCC: run([](auto s, auto) { return s; }); return;
    case 0x88: run([](auto s, auto dd) { return s & dd; }); return;
    case 0xEE: run([](auto s, auto dd) { return s | dd; }); return;
    case 0x66: run([](auto s, auto dd) { return s ^ dd; }); return;
    default: break;
    }
    std::array<std::uint32_t, 64> chunk;
    for (int i = 0; i < n; i += static_cast<int>(chunk.size())) {
        const int m = std::min(n - i, static_cast<int>(chunk.size()));
        for (int k = 0; k < m; ++k) chunk[static_cast<std::size_t>(k)] = scalar(i + k);
        apply_row(index, nullptr, chunk.data(), d + i, m);
    }
}

} // namespace platform::gdi::rop3
