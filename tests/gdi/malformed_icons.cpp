// Icon images whose colour table is there although their depth needs none.
#include "gdi/icon/ico_decoder.h"
#include "support/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using test_support::put32;

// A 2 x 2 image of `bits` (24 or 32) with `table` palette entries announced and `present` of
// them stored; every pixel 0x010203, the mask all opaque.
Bytes deep_image(int bits, std::uint32_t table, std::uint32_t present) {
    Bytes b;
    for (std::uint32_t v : {40u, 2u, 4u}) put32(b, v);
    put32(b, 1u | (static_cast<std::uint32_t>(bits) << 16));  // planes, depth
    for (std::uint32_t v : {0u, 0u, 0u, 0u, table, 0u}) put32(b, v);
    for (std::uint32_t i = 0; i < present; ++i) put32(b, 0x00FFFFFFu);
    const int stride = (2 * bits + 31) / 32 * 4;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            b.insert(b.end(), {0x03, 0x02, 0x01});
            if (bits == 32) b.push_back(0);
        }
        b.resize(b.size() + static_cast<std::size_t>(stride - 2 * bits / 8), 0);
    }
    b.resize(b.size() + 8, 0);  // two mask rows
    return b;
}

TEST(MalformedIcon, DeepImagesSkipTheirColourTable) {
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        const auto image = platform::gdi::decode_icon_image(deep_image(bits, 3, 3));
        ASSERT_TRUE(image);
        for (std::uint32_t p : image->pixels) EXPECT_EQ(p, 0xFF010203u);
        // A table announced longer than the data, up to the largest count a header holds.
        for (std::uint32_t table : {4u, 0xFFFFFFFFu})
            EXPECT_FALSE(platform::gdi::decode_icon_image(deep_image(bits, table, 3))) << table;
    }
}

} // namespace
