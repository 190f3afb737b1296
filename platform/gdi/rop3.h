// The ternary raster operations. A ROP3 code's bits 16-23 are its truth table: the result bit
// for pattern, source and destination bits (P, S, D) is bit P*4 + S*2 + D of that index. The
// operation is bitwise on pixel values, so one table serves every depth.
#pragma once

#include <cstdint>

#include <platform/win32/types.h>

namespace platform::gdi::rop3 {

constexpr std::uint8_t index_of(DWORD rop) { return static_cast<std::uint8_t>((rop >> 16) & 0xFF); }

// Whether the result changes with the source, the pattern or the destination.
constexpr bool uses_source(std::uint8_t index) { return (((index >> 2) ^ index) & 0x33) != 0; }
constexpr bool uses_pattern(std::uint8_t index) { return (((index >> 4) ^ index) & 0x0F) != 0; }
constexpr bool uses_destination(std::uint8_t index) { return (((index >> 1) ^ index) & 0x55) != 0; }

// The ROP3 index of a binary raster operation R2_x applied with the pen (or brush) as the
// pattern: the result for (P, D) is bit P*2 + D of R2_x - 1, whatever the source.
constexpr std::uint8_t from_rop2(int rop2) {
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
    std::uint8_t index = 0;
    for (unsigned p = 0; p < 2; ++p)
        for (unsigned s = 0; s < 2; ++s)
            for (unsigned d = 0; d < 2; ++d)
                if ((table >> (p * 2 + d)) & 1)
                    index = static_cast<std::uint8_t>(index | (1u << (p * 4 + s * 2 + d)));
    return index;
}

// The operation on one word, from the truth table (the reference every fast path must match).
std::uint32_t apply(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d);

// d[i] = op(p[i], s[i], d[i]) for a row of n values. p and s may be null when the operation
// does not use them. The common codes run as vectorised one- and two-operand loops; the rest
// run through the sum of the truth table's minterms, also vectorised.
void apply_row(std::uint8_t index, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d,
               int n);

// The same with a constant pattern value (a solid brush).
void apply_row_solid(std::uint8_t index, std::uint32_t p, const std::uint32_t* s, std::uint32_t* d,
                     int n);

// Fills and expansions used by the blitter's fast paths.
void fill_row(std::uint32_t* d, std::uint32_t value, int n);
// Expands n 1-bit pixels, starting at bit `first_bit` of bits (most significant bit first),
// into values zero (for 0 bits) and one (for 1 bits), combining them into d with the
// operation; codes other than the common two-operand ones fall back to a buffer.
void expand_mono_row(std::uint8_t index, const std::uint8_t* bits, int first_bit,
                     std::uint32_t zero, std::uint32_t one, std::uint32_t* d, int n);

} // namespace platform::gdi::rop3
