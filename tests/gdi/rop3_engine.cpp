// The ROP3 engine against an independent reading of the truth table, and the named codes
// against their formulas.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include <platform/win32.h>

#include "gdi/rop3.h"

namespace {

namespace rop3 = platform::gdi::rop3;

// Bit by bit: the result bit is bit (P*4 + S*2 + D) of the index.
std::uint32_t truth_table(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t out = 0;
    for (int b = 0; b < 32; ++b) {
        // Each bit position of the operands picks a row from 0 to 7. With index 0xCC, binary 1100
        // 1100, the bits P = 1, S = 1, D = 0 give row 4 + 2 + 0 = 6, and bit 6 of the index is 1.
        // Rows 2, 3, 6 and 7 are the set ones, exactly those where S is 1, so 0xCC copies the
        // source.
        const unsigned row = (((p >> b) & 1) << 2) | (((s >> b) & 1) << 1) | ((d >> b) & 1);
        out |= ((index >> row) & 1u) << b;
    }
    return out;
}

// Holds three entry points to the same table: single words, rows with a pattern row, and rows with
// one solid pattern word. The fixed seed gives the same operands in each run, so a failure can be
// repeated.
TEST(Rop3Engine, EveryCodeMatchesItsTruthTableOnWordsAndRows) {
    std::mt19937 rng(7);
    // Row lengths cover the vector body, the unrolled body and the scalar tails.
    for (const int n : {1, 3, 4, 7, 8, 9, 17, 64}) {
        std::vector<std::uint32_t> p(n), s(n), d(n);
        for (int i = 0; i < n; ++i) {
            p[i] = rng();
            s[i] = rng();
            d[i] = rng();
        }
        const std::uint32_t solid = rng();
        for (int code = 0; code < 256; ++code) {
            const auto index = static_cast<std::uint8_t>(code);
            // The row functions read the destination and write the result over it, so each code
            // starts from fresh copies. The untouched d stays the input for the expected values.
            std::vector<std::uint32_t> rows = d, solids = d;
            rop3::apply_row(index, p.data(), s.data(), rows.data(), n);
            rop3::apply_row_solid(index, solid, s.data(), solids.data(), n);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(rop3::apply(index, p[i], s[i], d[i]),
                          truth_table(index, p[i], s[i], d[i]))
                    << code;
                ASSERT_EQ(rows[i], truth_table(index, p[i], s[i], d[i]))
                    << "code " << code << " n " << n;
                ASSERT_EQ(solids[i], truth_table(index, solid, s[i], d[i]))
                    << "code " << code << " n " << n;
            }
        }
    }
}

TEST(Rop3Engine, MonoExpansionCombinesLikeTheEngine) {
    std::mt19937 rng(11);
    // 16 bytes hold 128 bits. The longest case ends at bit 8 + 37 - 1 = 44, well inside them.
    std::vector<std::uint8_t> bits(16);
    for (auto& b : bits) b = static_cast<std::uint8_t>(rng());
    const std::uint32_t zero = 0x00123456, one = 0x00FEDCBA;
    // 0xB8 takes the pattern where the source bit is 0. The expansion is given no pattern, and the
    // expected value counts it as 0.
    for (const int code : {0xCC, 0x88, 0xEE, 0x66, 0x33, 0xB8}) {
        // The starts fall on the first bit, inside a byte and on the next byte, so the bit offset
        // and the byte offset are both tried.
        for (const int first : {0, 3, 8}) {
            for (const int n : {5, 16, 37}) {
                std::vector<std::uint32_t> d(n), expected(n);
                for (int i = 0; i < n; ++i) d[i] = expected[i] = rng();
                for (int i = 0; i < n; ++i) {
                    const int bit = first + i;
                    // The leftmost pixel is the highest bit of its byte. With first 3 and i 6 the
                    // bit number is 9: byte 1, shifted right by 7 - 1 = 6. A set bit becomes the
                    // word one, a clear bit the word zero.
                    const std::uint32_t s = ((bits[bit >> 3] >> (7 - (bit & 7))) & 1) ? one : zero;
                    expected[i] = truth_table(static_cast<std::uint8_t>(code), 0, s, expected[i]);
                }
                rop3::expand_mono_row(static_cast<std::uint8_t>(code), bits.data(), first, zero,
                                      one, d.data(), n);
                EXPECT_EQ(d, expected) << "code " << code << " first " << first << " n " << n;
            }
        }
    }
}

// One table entry for NamedCodes. The formula is a plain function pointer, so the lambdas below
// cannot capture anything; the name only labels failures.
struct NamedCode {
    DWORD rop;
    std::uint32_t (*formula)(std::uint32_t p, std::uint32_t s, std::uint32_t d);
    const char* name;
};

class NamedCodes : public ::testing::TestWithParam<NamedCode> {};

TEST_P(NamedCodes, FollowTheirFormula) {
    const NamedCode c = GetParam();
    // In every byte of these words, bit b holds P, S and D as the binary digits of b, so all eight
    // rows occur in order. The result therefore repeats the code's index in each byte: SRCAND
    // gives 0x88888888.
    const std::uint32_t p = 0xF0F0F0F0, s = 0xCCCCCCCC, d = 0xAAAAAAAA;
    EXPECT_EQ(rop3::apply(rop3::index_of(c.rop), p, s, d), c.formula(p, s, d)) << c.name;
    std::mt19937 rng(3);
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t rp = rng(), rs = rng(), rd = rng();
        ASSERT_EQ(rop3::apply(rop3::index_of(c.rop), rp, rs, rd), c.formula(rp, rs, rd)) << c.name;
    }
}

using W = std::uint32_t;
// The formulas are written out separately from the codes' numbers. 0x00B8074A has no named
// constant here: its index is 0xB8, and it keeps D where S is set and takes P where S is clear.
INSTANTIATE_TEST_SUITE_P(
    Codes, NamedCodes,
    ::testing::Values(
        NamedCode{BLACKNESS, [](W, W, W) -> W { return 0; }, "BLACKNESS"},
        NamedCode{NOTSRCERASE, [](W, W s, W d) -> W { return ~(s | d); }, "NOTSRCERASE"},
        NamedCode{NOTSRCCOPY, [](W, W s, W) -> W { return ~s; }, "NOTSRCCOPY"},
        NamedCode{SRCERASE, [](W, W s, W d) -> W { return s & ~d; }, "SRCERASE"},
        NamedCode{DSTINVERT, [](W, W, W d) -> W { return ~d; }, "DSTINVERT"},
        NamedCode{PATINVERT, [](W p, W, W d) -> W { return p ^ d; }, "PATINVERT"},
        NamedCode{SRCINVERT, [](W, W s, W d) -> W { return s ^ d; }, "SRCINVERT"},
        NamedCode{SRCAND, [](W, W s, W d) -> W { return s & d; }, "SRCAND"},
        NamedCode{0x00B8074A, [](W p, W s, W d) -> W { return (s & d) | (~s & p); }, "S?D:P"},
        NamedCode{MERGEPAINT, [](W, W s, W d) -> W { return ~s | d; }, "MERGEPAINT"},
        NamedCode{MERGECOPY, [](W p, W s, W) -> W { return p & s; }, "MERGECOPY"},
        NamedCode{SRCCOPY, [](W, W s, W) -> W { return s; }, "SRCCOPY"},
        NamedCode{SRCPAINT, [](W, W s, W d) -> W { return s | d; }, "SRCPAINT"},
        NamedCode{PATCOPY, [](W p, W, W) -> W { return p; }, "PATCOPY"},
        NamedCode{PATPAINT, [](W p, W s, W d) -> W { return p | ~s | d; }, "PATPAINT"},
        NamedCode{WHITENESS, [](W, W, W) -> W { return ~0u; }, "WHITENESS"}));

TEST(Rop3Engine, OperandUseAndBinaryOperations) {
    // An operand is unused if flipping it never changes the result. SRCCOPY has index 0xCC: its
    // two halves are equal, so P does not matter, and neighbouring bits are equal, so D does not
    // either.
    EXPECT_TRUE(rop3::uses_source(rop3::index_of(SRCCOPY)));
    EXPECT_FALSE(rop3::uses_source(rop3::index_of(PATCOPY)));
    EXPECT_FALSE(rop3::uses_pattern(rop3::index_of(SRCAND)));
    EXPECT_TRUE(rop3::uses_pattern(rop3::index_of(PATINVERT)));
    EXPECT_FALSE(rop3::uses_destination(rop3::index_of(SRCCOPY)));
    EXPECT_TRUE(rop3::uses_destination(rop3::index_of(DSTINVERT)));
    // R2_COPYPEN is PATCOPY, R2_XORPEN is PATINVERT, R2_NOT is DSTINVERT, R2_NOP leaves D.
    EXPECT_EQ(rop3::from_rop2(R2_COPYPEN), rop3::index_of(PATCOPY));
    EXPECT_EQ(rop3::from_rop2(R2_XORPEN), rop3::index_of(PATINVERT));
    EXPECT_EQ(rop3::from_rop2(R2_NOT), rop3::index_of(DSTINVERT));
    // 0xAA has the odd bits set, the rows where D is 1, so the destination keeps its value.
    EXPECT_EQ(rop3::from_rop2(R2_NOP), 0xAA);
    EXPECT_EQ(rop3::from_rop2(R2_BLACK), rop3::index_of(BLACKNESS));
    EXPECT_EQ(rop3::from_rop2(R2_WHITE), rop3::index_of(WHITENESS));
}

} // namespace
