// Faces, sizes and the glyph cache behind the text calls.
#include "gdi/text/face_lookup.h"
#include "gdi/text/font_cache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace platform::gdi::text;

// find_face also answers an unknown name with some installed face, so a non-empty result proves
// nothing by itself. The family has to be compared to learn whether Liberation Sans is really
// there.
bool liberation_installed() {
    auto face = find_face({"Liberation Sans", 400, false});
    return face && face->family == "Liberation Sans";
}

struct FaceCase {
    const char* name;
    int weight;
    bool italic;
};

class TextPlatformFaces : public ::testing::TestWithParam<FaceCase> {};

TEST_P(TextPlatformFaces, MapToLiberationSans) {
    // The expectations name one particular family, so a machine without it skips these cases
    // instead of failing them.
    if (!liberation_installed()) GTEST_SKIP() << "fonts-liberation2 is not installed";
    const auto& c = GetParam();
    const auto face = find_face({c.name, c.weight, c.italic});
    ASSERT_TRUE(face) << c.name;
    EXPECT_EQ(face->family, "Liberation Sans") << c.name;
    // Bold is a yes or no answer drawn from a numeric weight: from 600 up it is set, so the 700
    // cases expect a bold face and the 400 cases a regular one.
    EXPECT_EQ(face->bold, c.weight >= 600) << c.name;
    EXPECT_EQ(face->italic, c.italic) << c.name;
}

// The lower-case spelling checks that letter case does not matter in a face name, and the empty
// name checks that a request without one still honours its italic flag.
INSTANTIATE_TEST_SUITE_P(Faces, TextPlatformFaces,
                         ::testing::Values(FaceCase{"MS Sans Serif", 400, false},
                                           FaceCase{"ms sans serif", 400, false},
                                           FaceCase{"Tahoma", 700, false},
                                           FaceCase{"", 400, true},
                                           FaceCase{"System", 700, false},
                                           FaceCase{"MS Shell Dlg", 400, false}));

TEST(TextFaces, AnyNameFindsAnInstalledFace) {
    const auto face = find_face({"No Such Face Anywhere", 400, false});
    ASSERT_TRUE(face);
    EXPECT_FALSE(face->path.empty());
}

TEST(TextFonts, HeightsFollowTheLogicalFontConvention) {
    // A negative height asks for the character size without internal leading, so -11 must give
    // exactly 11 pixels per em. A positive height asks for the whole cell.
    const Font* character = find_font({"MS Sans Serif", -11});
    ASSERT_TRUE(character);
    const FontMetrics& m = character->metrics();
    EXPECT_EQ(m.ppem, 11);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    // Internal leading is what the cell has beyond the em: a cell of 13 for this font would leave
    // 2.
    EXPECT_EQ(m.internal_leading, m.height - 11);
    EXPECT_GT(m.ascent, m.descent);
    EXPECT_GT(m.ave_char_width, 0);
    EXPECT_GE(m.max_char_width, m.ave_char_width);

    for (int cell : {13, 16, 24, 40}) {
        const Font* f = find_font({"Tahoma", cell});
        ASSERT_TRUE(f);
        // A scaled font cannot hit each cell height exactly, so one pixel either way is accepted.
        // The em must still be smaller than the cell, since the leading takes part of it.
        EXPECT_NEAR(f->metrics().height, cell, 1) << cell;
        EXPECT_LT(f->metrics().ppem, cell) << cell;
    }
    // Absurd sizes are bounded instead of allocating gigantic glyphs.
    for (int height : {INT32_MIN, INT32_MAX, 0}) {
        // INT32_MIN has no positive counterpart in 32 bits, so a plain negation would overflow
        // before any bound applied. Zero names no size at all and must still give a usable font.
        const Font* f = find_font({"", height});
        ASSERT_TRUE(f);
        EXPECT_GE(f->metrics().ppem, 1);
        EXPECT_LE(f->metrics().ppem, 1024);
    }
}

TEST(TextFonts, EveryGlyphsInkFitsTheCell) {
    for (int height : {-8, -11, -13, 20}) {
        for (int weight : {400, 700}) {
            const Font* font = find_font({"MS Sans Serif", height, weight});
            ASSERT_TRUE(font);
            const FontMetrics& m = font->metrics();
            for (char32_t c = 0x20; c < 0x7F; ++c) {
                for (RenderMode mode : {RenderMode::grey, RenderMode::mono}) {
                    const Glyph& g = font->glyph(c, mode);
                    // A glyph without ink, such as the space, has no box to compare with the cell.
                    if (g.width == 0) continue;
                    // Vertical positions count downwards from the baseline, so ink above it has a
                    // negative top. A glyph with top -9 and height 11 ends at 2 and needs a
                    // descent of at least 2.
                    EXPECT_GE(g.top, -m.ascent) << height << " " << char(c);
                    EXPECT_LE(g.top + g.height, m.descent) << height << " " << char(c);
                }
            }
        }
    }
}

TEST(TextFonts, MonoGlyphsAreTwoLevelAndAdvanceLikeGreyOnes) {
    const Font* font = find_font({"Tahoma", -11});
    ASSERT_TRUE(font);
    // Gathered over all the letters, because a single glyph may happen to have only full and empty
    // pixels.
    bool grey_has_middle = false;
    for (char32_t c : U"Hamburgefonstiv&W") {
        // The range-for walks the literal's whole array, including its terminating zero.
        if (c == 0) continue;
        const Glyph& grey = font->glyph(c, RenderMode::grey);
        const Glyph& mono = font->glyph(c, RenderMode::mono);
        EXPECT_EQ(mono.advance, grey.advance);
        EXPECT_GT(mono.width * mono.height, 0);
        for (auto v : mono.coverage) EXPECT_TRUE(v == 0 || v == 255);
        for (auto v : grey.coverage) grey_has_middle = grey_has_middle || (v > 0 && v < 255);
    }
    EXPECT_TRUE(grey_has_middle);
}

TEST(TextFonts, BoldIsWiderAndSharesNoGlyphsWithRegular) {
    const Font* regular = find_font({"Tahoma", -11, 400});
    const Font* bold = find_font({"Tahoma", -11, 700});
    ASSERT_TRUE(regular && bold);
    // Different addresses show that weight takes part in telling cached fonts apart.
    EXPECT_NE(regular, bold);
    int regular_width = 0, bold_width = 0;
    // The widths are summed over a phrase because at 11 pixels a single letter can round to the
    // same advance in both weights.
    for (char c : std::string_view("The quick brown fox")) {
        regular_width += regular->advance(static_cast<unsigned char>(c));
        bold_width += bold->advance(static_cast<unsigned char>(c));
    }
    EXPECT_GT(bold_width, regular_width);
}

TEST(TextFonts, CacheIsSharedAndStable) {
    const Font* a = find_font({"Tahoma", -12});
    EXPECT_EQ(a, find_font({"Tahoma", -12}));
    // These references are kept while further glyphs are loaded. Filling the cache must not move
    // earlier entries, or callers holding a Glyph would be left with a dangling reference.
    const Glyph& first = a->glyph(U'x', RenderMode::grey);
    const Glyph& wide = a->glyph(U'\u00e9', RenderMode::grey);
    EXPECT_EQ(&first, &a->glyph(U'x', RenderMode::grey));
    EXPECT_EQ(&wide, &a->glyph(U'\u00e9', RenderMode::grey));
    // The same character in another mode is an entry of its own.
    EXPECT_NE(&first, &a->glyph(U'x', RenderMode::mono));
}

// Threads race to fill a fresh font's cache; each must see the same glyphs as a quiet run.
TEST(TextFonts, ConcurrentLookupsAgree) {
    const Font* font = find_font({"Tahoma", -17, 700, true});
    // Only the last field differs from the request above. It keeps the two caches apart, without
    // which the final comparison would check a cache against itself.
    const Font* reference = find_font({"Tahoma", -17, 700, true, true});  // same face, own cache
    ASSERT_TRUE(font && reference);
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the vector is never resized, so the counters
    // need no lock.
    std::vector<int> mismatches(6, 0);
    for (std::size_t t = 0; t < mismatches.size(); ++t) {
        threads.emplace_back([&, t] {
            for (char32_t c = 0x20; c < 0x250; ++c) {
                // Neighbouring threads take opposite modes for the same character: at 0x20 thread
                // 0 asks for mono and thread 1 for grey. Threads 0, 2 and 4 therefore race for the
                // same glyph, and so do 1, 3 and 5.
                const auto mode = (c + t) % 2 ? RenderMode::grey : RenderMode::mono;
                const Glyph& g = font->glyph(c, mode);
                // Only the visible ASCII characters must have a positive advance; others in the
                // range may rightly have none.
                if (g.advance <= 0 && c >= 0x21 && c < 0x7F) ++mismatches[t];
            }
        });
    }
    // Joining first makes the counters safe to read and leaves the reference font to be filled by
    // this thread alone.
    for (auto& t : threads) t.join();
    for (char32_t c = 0x20; c < 0x250; ++c) {
        for (RenderMode mode : {RenderMode::grey, RenderMode::mono}) {
            const Glyph& a = font->glyph(c, mode);
            const Glyph& b = reference->glyph(c, mode);
            EXPECT_EQ(a.advance, b.advance);
            EXPECT_EQ(a.coverage, b.coverage);
        }
    }
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

} // namespace
