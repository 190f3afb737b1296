#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <platform/win32.h>

#include "user/fresh_thread.h"

namespace {

// The platform's generator written out from its definition, for any seed.
struct Reference {
    std::uint32_t state;
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

} // namespace

TEST(CrtRand, AFreshThreadStartsFromSeedOne) {
    const std::vector<int> expected{41, 18467, 6334, 26500, 19169, 15724,
                                    11478, 29358, 26962, 24464, 5705, 28145};
    for (int round = 0; round < 2; ++round) {
        std::vector<int> got;
        on_fresh_thread([&] {
            for (std::size_t i = 0; i < expected.size(); ++i) got.push_back(rand());
        });
        EXPECT_EQ(got, expected) << "round " << round;
    }
    EXPECT_EQ(RAND_MAX, 32767);
}

TEST(CrtRand, SrandReseedsOnlyTheCallingThread) {
    for (unsigned seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        srand(seed);
        Reference ref{seed};
        EXPECT_EQ(rand(), ref.next()) << seed;
        int other_first = 0;
        on_fresh_thread([&] {
            other_first = rand();
            for (int i = 0; i < 100; ++i) rand();
            srand(99);
        });
        EXPECT_EQ(other_first, 41);
        // std::rand is the same generator.
        EXPECT_EQ(std::rand(), ref.next()) << seed;
        EXPECT_EQ(rand(), ref.next()) << seed;
    }
}

// A block of values is the serial sequence, and the sequence goes on after it as after the
// same number of rand() calls: for counts below, at and around the lane width.
TEST(CrtRand, FillIsTheSerialSequenceAndContinuesIt) {
    for (std::size_t count : {0u, 1u, 7u, 31u, 32u, 33u, 63u, 64u, 65u, 570u, 1001u}) {
        const unsigned seed = 1000u + static_cast<unsigned>(count);
        srand(seed);
        Reference ref{seed};
        EXPECT_EQ(rand(), ref.next());
        std::vector<std::uint16_t> block(count + 1, 0xBEEF);
        platform::crt::rand_fill(block.data(), count);
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(block[i], ref.next()) << count << " at " << i;
        EXPECT_EQ(block[count], 0xBEEF) << "wrote past the end, count " << count;
        EXPECT_EQ(rand(), ref.next()) << count;
    }
}
