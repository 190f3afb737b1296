// The .ico / .cur decoder, on files built byte by byte here.
#include "gdi/icon/ico_decoder.h"
#include "support/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::gdi::decode_ico;
using platform::gdi::decode_icon_image;

using test_support::put16;
using test_support::put32;

// One image as an icon resource holds it. `value` gives a palette index (indexed depths) or
// 0xAARRGGBB (24 and 32 bits); `transparent` the AND bit.
struct ImageSpec {
    int width;
    int height;
    // Depth of the colour pixels. The mask is one bit per pixel whatever this says.
    int bits;
    // Its size is written as the header's colour count, so it may be shorter than the depth
    // allows; it stays empty for 24 and 32 bits.
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    // An index must fit in the depth, or its upper bits would spill into the pixels packed beside
    // it.
    std::function<std::uint32_t(int, int)> value;
    std::function<bool(int, int)> transparent;
};

// Builds the header, the palette, the colour rows and the mask rows, in the order an icon image
// stores them. Without a directory in front, the result can go straight to decode_icon_image;
// ico_file adds the directory.
Bytes image_bytes(const ImageSpec& s) {
    Bytes b;
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(s.width));
    // The header counts the colour rows and the mask rows together, so a 7-row image says 14.
    put32(b, static_cast<std::uint32_t>(2 * s.height));
    put16(b, 1);
    put16(b, static_cast<unsigned>(s.bits));
    put32(b, 0);  // BI_RGB
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, static_cast<std::uint32_t>(s.palette.size()));
    put32(b, 0);
    for (std::uint32_t c : s.palette) put32(b, c);
    // Rows are padded to 4 bytes: 13 pixels at 4 bits are 52 bits, which take 8 bytes.
    const auto stride = static_cast<std::size_t>((s.width * s.bits + 31) / 32 * 4);
    for (int y = s.height - 1; y >= 0; --y) {  // bottom-up
        Bytes row(stride, 0);
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t v = s.value(x, y);
            if (s.bits >= 24) {
                // Writes the lowest byte first, giving blue, green, red; at 32 bits the alpha byte
                // follows, at 24 bits it is dropped.
                for (int k = 0; k < s.bits / 8; ++k)
                    row[static_cast<std::size_t>(x * s.bits / 8 + k)] =
                        static_cast<std::uint8_t>(v >> (8 * k));
            } else {
                // Packs pixels from the high bits down. At 4 bits, x = 0 is shifted by 4 and x = 1
                // by 0, so both share byte 0.
                const int bit = x * s.bits;
                row[static_cast<std::size_t>(bit / 8)] |=
                    static_cast<std::uint8_t>(v << (8 - s.bits - bit % 8));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    const auto mask_stride = static_cast<std::size_t>((s.width + 31) / 32 * 4);
    // The mask is bottom-up as well, with its own row length: 13 pixels take 4 bytes.
    for (int y = s.height - 1; y >= 0; --y) {
        Bytes row(mask_stride, 0);
        for (int x = 0; x < s.width; ++x)
            if (s.transparent(x, y)) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// Hot spot of one cursor image, in pixels from its top left corner. A file of type 2 needs one for
// each image.
struct Hot {
    int x = 0;
    int y = 0;
};

// A file of the given images: type 1 icon, 2 cursor (with hot spots).
Bytes ico_file(const std::vector<Bytes>& images, const std::vector<ImageSpec>& specs,
               unsigned type = 1, std::vector<Hot> hots = {}) {
    // The directory comes first, with one entry per image, then the image data in the same order.
    // Both images and specs are read at the same index, so they must correspond.
    Bytes b;
    put16(b, 0);
    put16(b, type);
    put16(b, static_cast<unsigned>(images.size()));
    // Data starts after the 6-byte file header and 16 bytes per entry: at 22 for one image, at 38
    // for two. Each entry then moves the offset on by its image's size.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The directory has one byte for each dimension, and a size of 256 is stored as 0.
        b.push_back(static_cast<std::uint8_t>(specs[i].width & 0xFF));
        b.push_back(static_cast<std::uint8_t>(specs[i].height & 0xFF));
        b.push_back(0);
        b.push_back(0);
        // These two fields depend on the type: a cursor keeps its hot spot here, an icon its plane
        // count and depth.
        put16(b, type == 2 ? static_cast<unsigned>(hots[i].x) : 1);
        put16(b, type == 2 ? static_cast<unsigned>(hots[i].y) : static_cast<unsigned>(specs[i].bits));
        put32(b, static_cast<std::uint32_t>(images[i].size()));
        put32(b, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images) b.insert(b.end(), image.begin(), image.end());
    return b;
}

Bytes single(const ImageSpec& s) { return ico_file({image_bytes(s)}, {s}); }

// A diagonal pattern, so that a swapped axis, a wrong row order or a lost bit shows.
bool checker_mask(int x, int y) { return (x + 2 * y) % 3 == 0; }

// Gives a test image of the wanted depth with the shared mask. Tests that need particular pixels
// replace value, transparent or palette afterwards.
ImageSpec spec_for(int bits, int width = 13, int height = 7) {
    ImageSpec s{width, height, bits, {}, nullptr, checker_mask};
    if (bits <= 8) {
        // Fills the whole palette. The factor below is odd, so all the entries differ after the
        // cut to 24 bits, and a wrong index shows as a wrong colour.
        const int colours = 1 << bits;
        for (int i = 0; i < colours; ++i)
            s.palette.push_back(static_cast<std::uint32_t>(0x010203 * (i + 1)) & 0xFFFFFF);
        s.value = [colours](int x, int y) { return static_cast<std::uint32_t>((x + 3 * y) % colours); };
    } else {
        // At the default 13 by 7 each channel stays within its byte: red reaches 204 and green
        // 174. Alpha is always 0xFF.
        s.value = [](int x, int y) {
            return 0xFF000000u | static_cast<std::uint32_t>(x * 17) << 16 |
                   static_cast<std::uint32_t>(y * 29) << 8 | static_cast<std::uint32_t>(x + y);
        };
    }
    return s;
}

// The colour the decoder should return. Palette and 24-bit pixels have no alpha of their own and
// come out opaque; for 32 bits this holds only while the spec's own alpha is 0xFF.
std::uint32_t expected_argb(const ImageSpec& s, int x, int y) {
    if (s.bits <= 8) return 0xFF000000u | s.palette[s.value(x, y)];
    return s.value(x, y) | 0xFF000000u;
}

class IcoDepth : public ::testing::TestWithParam<int> {};

TEST_P(IcoDepth, DecodesEveryPixelAndMaskBit) {
    const ImageSpec s = spec_for(GetParam());
    const auto image = decode_ico(single(s));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, s.width);
    ASSERT_EQ(image->height, s.height);
    EXPECT_EQ(image->bits, s.bits);
    EXPECT_EQ(image->has_alpha, s.bits == 32);  // the 32-bit pattern is opaque, not alpha-less
    EXPECT_FALSE(image->cursor);
    // An icon has no hot spot in its file, so the centre is reported: 6 and 3 for a 13 by 7 image.
    EXPECT_EQ(image->hot_x, s.width / 2);
    EXPECT_EQ(image->hot_y, s.height / 2);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            ASSERT_EQ(image->pixel(x, y), expected_argb(s, x, y)) << x << "," << y;
            ASSERT_EQ(image->transparent(x, y), checker_mask(x, y)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, IcoDepth, ::testing::Values(1, 4, 8, 24, 32));

TEST(IcoDecoder, ThirtyTwoBitsKeepStraightAlpha) {
    ImageSpec s = spec_for(32, 4, 2);
    // Alpha is x * 60 + y, so pixel (3, 1) has 181, or 0xB5. Its colour must come back
    // unmultiplied, and even the fully clear pixel (0, 0) keeps it.
    s.value = [](int x, int y) {
        return static_cast<std::uint32_t>(x * 60 + y) << 24 | 0x00336699u;
    };
    const auto image = decode_ico(single(s));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->has_alpha);
    EXPECT_EQ(image->pixel(0, 0), 0x00336699u);
    EXPECT_EQ(image->pixel(3, 1), 0xB5336699u);
}

TEST(IcoDecoder, ThirtyTwoBitsWithoutAnyAlphaAreOpaque) {
    ImageSpec s = spec_for(32, 4, 2);
    // With the top byte 0 in every pixel, the alpha channel counts as absent; taken literally it
    // would make the whole image invisible.
    s.value = [](int x, int) { return static_cast<std::uint32_t>(x); };
    const auto image = decode_ico(single(s));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->has_alpha);
    EXPECT_EQ(image->pixel(3, 0), 0xFF000003u);
}

TEST(IcoDecoder, ShortColourTableGivesBlackForMissingEntries) {
    ImageSpec s = spec_for(8, 3, 1);
    s.palette = {0x112233, 0x445566};  // biClrUsed = 2
    // Index 200 lies past the two entries. Pixel data follows the short table directly, so reading
    // on would turn pixels into a colour.
    s.value = [](int x, int) { return static_cast<std::uint32_t>(x == 2 ? 200 : x); };
    const auto image = decode_ico(single(s));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(image->pixel(1, 0), 0xFF445566u);
    EXPECT_EQ(image->pixel(2, 0), 0xFF000000u);
}

// A file with several sizes and depths; each request names the image it should get.
TEST(IcoDecoder, PicksTheBestImageForTheRequest) {
    // The two 32x32 images differ only in depth, which lets the requests show that the deeper one
    // is preferred at equal size.
    const std::vector<ImageSpec> specs = {spec_for(8, 16, 16), spec_for(4, 32, 32),
                                          spec_for(32, 32, 32), spec_for(8, 48, 48)};
    std::vector<Bytes> images;
    for (const auto& s : specs) images.push_back(image_bytes(s));
    const Bytes file = ico_file(images, specs);

    struct Case {
        int cx;
        int cy;
        int width;
        int bits;  // of the image chosen
    };
    // The result is scaled to the request, so its width cannot identify the source image, but bits
    // still can. A request of 20 gives a 20-pixel image at 8 bits, and 0 by 0 gives the 32x32 one
    // unscaled.
    for (const Case c : {Case{0, 0, 32, 32}, Case{16, 16, 16, 8}, Case{20, 20, 20, 8},
                         Case{32, 32, 32, 32}, Case{40, 40, 40, 8}, Case{64, 64, 64, 8}}) {
        const auto image = decode_ico(file, c.cx, c.cy);
        ASSERT_TRUE(image) << c.cx;
        EXPECT_EQ(image->width, c.width) << c.cx;
        EXPECT_EQ(image->height, c.width) << c.cx;
        EXPECT_EQ(image->bits, c.bits) << c.cx;
    }
}

TEST(IcoDecoder, ScalingSamplesTheNearestPixel) {
    ImageSpec s = spec_for(24, 2, 2);
    // Numbers the four pixels 1 to 4, so each sample names its source.
    s.value = [](int x, int y) { return static_cast<std::uint32_t>(x + 2 * y + 1); };
    s.transparent = [](int x, int y) { return x == 1 && y == 1; };
    const auto image = decode_ico(single(s), 4, 4);
    ASSERT_TRUE(image);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Each source pixel covers a 2x2 block: (3, 2) reads (1, 1), which has value 4 and is
            // the transparent one.
            EXPECT_EQ(image->pixel(x, y) & 0xFFFFFF, static_cast<std::uint32_t>(x / 2 + 2 * (y / 2) + 1));
            EXPECT_EQ(image->transparent(x, y), x >= 2 && y >= 2);
        }
    // The centre follows the scaling, from 1 in the 2-pixel image to 2 here.
    EXPECT_EQ(image->hot_x, 2);
}

TEST(IcoDecoder, CursorFilesCarryTheirHotSpot) {
    const ImageSpec s = spec_for(4, 16, 16);
    // The hot spot is away from the centre, (8, 8), so a fallback to the icon rule would show.
    const auto image = decode_ico(ico_file({image_bytes(s)}, {s}, 2, {Hot{3, 11}}));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->cursor);
    EXPECT_EQ(image->hot_x, 3);
    EXPECT_EQ(image->hot_y, 11);
}

TEST(IcoDecoder, SingleResourceImagesDecodeWithoutADirectory) {
    const ImageSpec s = spec_for(1, 32, 32);
    const auto image = decode_icon_image(image_bytes(s));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->pixel(1, 0), expected_argb(s, 1, 0));

    // A cursor resource puts its hot spot in front; one past the image is pulled inside.
    Bytes cursor = {5, 0, 40, 0};
    const Bytes body = image_bytes(s);
    cursor.insert(cursor.end(), body.begin(), body.end());
    const auto pointer = platform::gdi::decode_cursor_image(cursor);
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(pointer->cursor);
    // The four leading bytes are two little-endian 16-bit numbers, 5 and 40. The image has rows 0
    // to 31, so 40 becomes 31.
    EXPECT_EQ(pointer->hot_x, 5);
    EXPECT_EQ(pointer->hot_y, 31);
    // Three bytes cannot even hold the hot spot.
    EXPECT_FALSE(platform::gdi::decode_cursor_image(Bytes(cursor.begin(), cursor.begin() + 3)));
}

// Each case spoils one field of a good file.
TEST(IcoDecoder, RejectsMalformedFiles) {
    // A valid file of 1118 bytes; each case below damages its own copy.
    const Bytes good = single(spec_for(8, 4, 4));
    const std::size_t header = 6 + 16;  // where the image's BITMAPINFOHEADER starts
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    // The offsets count from the start of the file or, with header, from the image. A count of 200
    // would need 3206 bytes for the directory alone. At header + 8 is the doubled height, 8 in the
    // good file, and 7 cannot be split into colour and mask rows.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"reserved", [](Bytes& b) { b[0] = 1; }},
        {"type 3", [](Bytes& b) { b[2] = 3; }},
        {"no images", [](Bytes& b) { b[4] = 0; }},
        {"more entries than bytes", [](Bytes& b) { b[4] = 200; }},
        {"offset past the end", [](Bytes& b) { b[6 + 12 + 2] = 0x7F; }},
        {"size past the end", [](Bytes& b) { b[6 + 8 + 3] = 0x7F; }},
        {"header too small", [&](Bytes& b) { b[header] = 12; }},
        {"zero width", [&](Bytes& b) { b[header + 4] = 0; }},
        {"negative width", [&](Bytes& b) { b[header + 7] = 0x80; }},
        {"huge width", [&](Bytes& b) { b[header + 6] = 0x10; }},
        {"odd height", [&](Bytes& b) { b[header + 8] = 7; }},
        {"negative height", [&](Bytes& b) { b[header + 11] = 0xFF; }},
        {"16 bits", [&](Bytes& b) { b[header + 14] = 16; }},
        {"compressed", [&](Bytes& b) { b[header + 16] = 1; }},
        {"PNG image", [&](Bytes& b) {
             const std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
             std::copy(std::begin(png), std::end(png), b.begin() + header);
         }},
    };
    // Shows that the undamaged file is accepted, so a refusal in the loop comes from the spoiled
    // bytes.
    ASSERT_TRUE(decode_ico(good));
    for (const Case& c : cases) {
        Bytes b = good;
        c.spoil(b);
        EXPECT_FALSE(decode_ico(b)) << c.what;
    }
}

TEST(IcoDecoder, SkipsUnreadableEntriesAndUsesTheRest) {
    const ImageSpec small = spec_for(8, 16, 16), big = spec_for(8, 32, 32);
    Bytes file = ico_file({image_bytes(small), image_bytes(big)}, {small, big});
    // Sets the top byte of the offset field in the second entry, which begins at byte 22.
    file[6 + 16 + 12 + 3] = 0x7F;  // the 32x32 entry now points far past the end
    const auto image = decode_ico(file);
    // No size was asked for, so the readable 16x16 image is the answer, not a failure of the whole
    // file.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
}

// Every truncation of a good file, and random damage to it, fails cleanly or decodes to a
// consistent image; never a crash (the sanitizer builds watch the reads).
TEST(IcoDecoder, SurvivesTruncationAndRandomDamage) {
    const Bytes good = single(spec_for(4, 13, 7));
    // The full length is left out because it decodes. Losing just the last byte, which belongs to
    // the mask, must already be refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(decode_ico(cut)) << n;
    }
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        Bytes b = good;
        const int hits = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < hits; ++i) b[random() % b.size()] = static_cast<std::uint8_t>(random());
        // About one round in four also cuts the file to a random shorter length, possibly to
        // nothing.
        b.resize(random() % 4 == 0 ? random() % b.size() : b.size());
        // Damage may hit only pixels or colours, so success is allowed; the buffers must then
        // match the size the image reports, since callers index by it.
        if (const auto image = decode_ico(b)) {
            const auto count = static_cast<std::size_t>(image->width * image->height);
            ASSERT_EQ(image->pixels.size(), count);
            ASSERT_EQ(image->mask.size(), count);
        }
    }
}

} // namespace
