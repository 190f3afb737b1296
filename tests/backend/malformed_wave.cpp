/*
 * Builds small WAVE images byte by byte and checks that parse_wave refuses broken ones and still
 * reads unusual valid ones. The helpers each return one piece, and operator+ joins the pieces into
 * a body for riff. Sizes written into headers are independent of the bytes that follow, which lets
 * a case declare a length it does not have.
 */
#include <gtest/gtest.h>

#include <platform/win32/sound.h>

#include "backend/wave.h"
#include "wave_image.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace backend_tests;
using Bytes = std::vector<std::uint8_t>;

// riff_size is written as given, never computed from body. A matching value counts the WAVE tag
// and the body: 4 + 24 for a format chunk + 12 for four samples = 40.
Bytes riff(std::uint32_t riff_size, const Bytes& body) {
    Bytes out;
    put_tag(out, "RIFF");
    put32(out, riff_size);
    put_tag(out, "WAVE");
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// size changes only the chunk header; 16 bytes of fields follow in any case, so the piece is 24
// bytes long. With size 12 the chunk ends after the byte rate, which leaves the block size and the
// bits outside it.
Bytes fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
          std::uint32_t size = 16) {
    Bytes out;
    put_tag(out, "fmt ");
    put32(out, size);
    put16(out, tag);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels);
    put16(out, channels);
    put16(out, bits);
    return out;
}

// declared goes into the header and present is the number of sample bytes really added: data(100,
// 10) promises 100 and carries 10. The fill value 0x80 is silence in 8-bit PCM.
Bytes data(std::uint32_t declared, std::size_t present) {
    Bytes out;
    put_tag(out, "data");
    put32(out, declared);
    out.resize(out.size() + present, 0x80);
    return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Malformed {
    const char* what;
    Bytes image;
};

// Each image once read past its end or was taken for a sound that cannot be played.
TEST(MalformedWave, IsRefusedWithoutReadingPastTheImage) {
    const Malformed cases[] = {
        {"RIFF size too small for the WAVE tag", riff(0, {})},
        {"RIFF size 2", riff(2, fmt(1, 1, 8000, 8) + data(4, 4))},
        {"data chunk longer than the image", riff(4 + 24 + 8 + 100, fmt(1, 1, 8000, 8) + data(100, 10))},
        {"chunk size near 4 GB", riff(4 + 24 + 8, fmt(1, 1, 8000, 8) + data(0xFFFFFFF8u, 0))},
        {"format chunk shorter than a PCM format", riff(4 + 8 + 12 + 12, fmt(1, 1, 8000, 8, 12) + data(4, 4))},
        {"no channels", riff(4 + 24 + 12, fmt(1, 0, 8000, 8) + data(4, 4))},
        {"no sample rate", riff(4 + 24 + 12, fmt(1, 1, 0, 8) + data(4, 4))},
        {"PCM without bits", riff(4 + 24 + 12, fmt(1, 1, 8000, 0) + data(4, 4))},
        {"PCM of 40 bits", riff(4 + 24 + 12, fmt(1, 1, 8000, 40) + data(4, 4))},
        {"samples before the format", riff(4 + 12 + 24, data(4, 4) + fmt(1, 1, 8000, 8))},
        {"no samples chunk", riff(4 + 24, fmt(1, 1, 8000, 8))},
        {"RIFF size ends before the samples", riff(4 + 24, fmt(1, 1, 8000, 8) + data(4, 4))},
        {"not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"shorter than a RIFF header", Bytes{'R', 'I', 'F', 'F', 4}},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        // An exact-size copy, so AddressSanitizer sees any read past the image.
        const auto copy = std::make_unique<std::uint8_t[]>(c.image.size());
        std::copy(c.image.begin(), c.image.end(), copy.get());
        EXPECT_FALSE(platform::backend::parse_wave({copy.get(), c.image.size()}));
        // With SND_MEMORY, PlaySoundA gets a bare pointer and no length, so images that declare
        // more than the copy holds are not passed to it. The length test comes first because the
        // size field ends at byte 8; the five-byte image stops there.
        if (c.image.size() >= 8 && platform::backend::declared_riff_size(copy.get()) <= c.image.size()) {
            EXPECT_FALSE(PlaySoundA(reinterpret_cast<LPCSTR>(copy.get()), nullptr, SND_MEMORY | SND_ASYNC));
        }
    }
}

TEST(MalformedWave, OddChunksAndOtherFormatsStillRead) {
    Bytes list;
    put_tag(list, "LIST");
    // The chunk size leaves out the padding byte. A reader has to step over 4 bytes, not 3, to
    // find the format chunk.
    put32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});  // padded to an even size
    // The RIFF size adds up as 4 for the tag, 12 for the padded LIST, 24 for the format, 8 for the
    // data header and 3 samples. The odd data chunk comes last and has no padding.
    const Bytes image = riff(4 + 12 + 24 + 8 + 3, list + fmt(0x55, 2, 44100, 0) + data(3, 3));
    const auto format = platform::backend::parse_wave(image);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->format_tag, 0x55);  // not PCM: the bits may be 0
    EXPECT_EQ(format->data.size(), 3u);
    // The samples are a view into image, not a copy, so image must outlive format.
    EXPECT_EQ(format->data.data(), image.data() + image.size() - 3);
}

} // namespace
