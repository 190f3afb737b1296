// GenerateTexture on real buttons: the palette from the system colours, the tint and the hover
// blend, and every shading's bytes against the literal per-pixel definition.
#include <cstdlib>
#include <ostream>

#include "panes/texture_fixture.h"
#include "panes/texture_reference.h"

namespace texture_test {
namespace {

// A seed whose first rand() is 32767, the one value that turns a grain of n = 0 into +1:
// the state before the step that gives 0x7FFF0000, the step undone with the multiplier's
// inverse mod 2^32.
constexpr unsigned kSeedGivingTopValue = (0x7FFF0000u - 2531011u) * 0xB9B33155u;
static_assert(kSeedGivingTopValue * 214013u + 2531011u == 0x7FFF0000u);

struct PaletteCase {
    const char* name;
    BYTE hover_blend;
    BYTE tint_percent;
    COLORREF tint;
    int index;
    COLORREF normal;
    COLORREF hover;
};

std::ostream& operator<<(std::ostream& out, const PaletteCase& c) { return out << c.name; }

class TexturePalette : public TextureTest, public ::testing::WithParamInterface<PaletteCase> {};

// Shadow 128, face 192 and highlight 255 in every channel.
TEST_P(TexturePalette, EntriesFollowTheTwoRampsTintAndBlend) {
    const PaletteCase& c = GetParam();
    set_colours(RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255));
    CTextureProbe* button = make<CTextureProbe>({10, 10, 60, 30});
    button->GenerateTexture(1, 8, c.hover_blend, c.tint_percent, c.tint);
    EXPECT_EQ(palette_colour(button->m_dibNormal, c.index), c.normal);
    EXPECT_EQ(palette_colour(button->m_dibHover, c.index), c.hover);
}

constexpr COLORREF grey(int v) { return RGB(v, v, v); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TexturePalette,
    ::testing::Values(PaletteCase{"shadow", 10, 0, 0, 0, grey(128), grey(140)},
                      PaletteCase{"first_ramp", 10, 0, 0, 64, grey(160), grey(169)},
                      PaletteCase{"end_of_first_ramp", 10, 0, 0, 127, grey(191), grey(197)},
                      PaletteCase{"rewritten_by_second_ramp", 10, 0, 0, 128, grey(192), grey(198)},
                      PaletteCase{"highlight", 10, 0, 0, 255, grey(255), grey(255)},
                      PaletteCase{"no_hover_blend", 0, 0, 0, 64, grey(160), grey(160)},
                      // (160 * 50 + 0 * 50) / 100, then 10 % toward 255: (80 * 90 + 2550) / 100.
                      PaletteCase{"half_tint_to_black", 10, 50, RGB(0, 0, 0), 64, grey(80), grey(97)},
                      PaletteCase{"tint_above_100_is_100", 10, 150, RGB(10, 20, 30), 200, RGB(10, 20, 30),
                                  RGB(34, 43, 52)}),
    [](const ::testing::TestParamInfo<PaletteCase>& test) { return std::string(test.param.name); });

// One grain sample per pixel: the generator's result less the samples it drew, which the same
// seed replays in visiting order (row-major, rows bottom-up).
std::vector<int> base_values(const CDibSection& dib, unsigned seed, int n) {
    srand(seed);
    const int A = 32767 / (n == 0 ? 1 : 2 * n);
    std::vector<int> out;
    for (BYTE pixel : pixels_of(dib)) out.push_back(static_cast<BYTE>(pixel - (rand() / A - n)));
    return out;
}

TEST_F(TextureTest, DiagonalCornersHoldTheirBaseValues) {
    CTextureProbe* button = make<CTextureProbe>({10, 10, 110, 40});
    srand(555);
    button->GenerateTexture(1, 8, 10, 0, 0);
    const std::vector<int> base = base_values(button->m_dibNormal, 555, 8);
    ASSERT_EQ(base.size(), 3000u);
    EXPECT_EQ(base[0], 127);         // bottom left: 0 + 119 + 8
    EXPECT_EQ(base[99], 9);          // bottom right: 0 + 119 / 100 + 8
    EXPECT_EQ(base[29 * 100], 242);  // top left: (29 * 119) / 30 + 119 + 8
}

TEST_F(TextureTest, CornerCubicStaysInsideTheNoiseMargin) {
    CTextureProbe* button = make<CTextureProbe>({10, 10, 90, 70});
    for (int n : {8, 40}) {
        srand(77);
        button->GenerateTexture(6, static_cast<BYTE>(n), 10, 0, 0);
        int lowest = 255, highest = 0;
        for (int v : base_values(button->m_dibNormal, 77, n)) {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, n);
        EXPECT_EQ(highest, 255 - n);
    }
}

TEST_F(TextureTest, NoNoiseGrainIsZeroOrOneForTheTopValue) {
    CTextureProbe* button = make<CTextureProbe>({10, 10, 210, 40});
    srand(kSeedGivingTopValue);
    button->GenerateTexture(0, 0, 10, 0, 0);
    const std::vector<BYTE> p = pixels_of(button->m_dibNormal);
    EXPECT_EQ(p[0], 129);
    std::size_t middle = 0;
    for (BYTE v : p) middle += v == 128;
    EXPECT_GE(middle, p.size() - 2);  // 32767 is one value in 32768
}

// An empty window gives two empty textures and draws no grain.
TEST_F(TextureTest, ZeroSizedButtonGetsEmptyTextures) {
    for (RECT r : {RECT{10, 10, 10, 10}, RECT{10, 10, 60, 10}, RECT{10, 10, 10, 40}}) {
        CTextureProbe* button = make<CTextureProbe>(r);
        for (UINT kind = 0; kind <= 9; ++kind) {
            srand(31);
            button->GenerateTexture(kind, 8, 10, 0, 0);
            EXPECT_EQ(button->m_dibNormal.GetBits(), nullptr) << kind;
            EXPECT_EQ(button->m_dibHover.GetBits(), nullptr) << kind;
            EXPECT_EQ(rand(), 139) << "kind " << kind << " drew from rand";  // seed 31's first value
        }
    }
}

struct Shape {
    UINT kind;
    int width;
    int height;
    int noise;
};

std::ostream& operator<<(std::ostream& out, const Shape& s) {
    return out << "kind " << s.kind << ", " << s.width << "x" << s.height << ", noise " << s.noise;
}

class TextureBytes : public TextureTest, public ::testing::WithParamInterface<Shape> {};

// The fast generator and the literal definition give the same bytes from the same seed, and
// leave the sequence at the same place; the hover copy has the same pixels.
TEST_P(TextureBytes, MatchTheLiteralDefinition) {
    const Shape& s = GetParam();
    CTextureProbe* button = make<CTextureProbe>({0, 0, s.width, s.height});
    const unsigned seed = 4242u + s.kind;
    srand(seed);
    button->GenerateTexture(s.kind, static_cast<BYTE>(s.noise), 10, 0, 0);
    const int after_generator = rand();
    srand(seed);
    const texture_reference::Pixels expected = texture_reference::generate(s.width, s.height, s.kind, s.noise);
    const int after_reference = rand();

    const std::vector<BYTE> got = pixels_of(button->m_dibNormal);
    ASSERT_EQ(got.size(), expected.bytes.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], expected.bytes[i]) << "x " << i % s.width << ", r " << i / s.width;
    EXPECT_EQ(after_generator, after_reference);
    EXPECT_EQ(pixels_of(button->m_dibHover), got);
}

std::vector<Shape> shapes() {
    std::vector<Shape> out;
    struct Size { int width, height; };
    // The captions' shape, odd and tiny sizes, one-pixel rows and columns (kind 7's lens pass
    // is skipped at height 1), and sizes around kind 7's E = W / 6 limit of 16.
    const Size sizes[] = {{570, 30}, {101, 31}, {1, 1}, {7, 5}, {33, 1}, {1, 9}, {5, 40}, {6, 6}, {120, 64}};
    for (UINT kind = 0; kind <= 9; ++kind)
        for (const Size& size : sizes)
            for (int noise : {0, 8, 127, 200})
                out.push_back({kind, size.width, size.height, noise});
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, TextureBytes, ::testing::ValuesIn(shapes()));

} // namespace
} // namespace texture_test
