/*
 * Checks the arithmetic between layer pixels and the larger desktop pixels: converting
 * coordinates, choosing a factor for a display and enlarging a picture into blocks. It also checks
 * the parsers for the text settings that choose a screen size, scale and backend. Conversions and
 * display choices run as tables of parameterized cases, the rest as plain tests on images in
 * memory, so no window is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "backend/rect_math.h"
#include "backend/settings.h"
#include "backend/sdl/scale.h"

namespace {

using namespace platform::backend;

struct PositionCase {
    int factor;
    LONG desktop;
    LONG layer;
};

class DesktopToLayer : public ::testing::TestWithParam<PositionCase> {};

// A desktop position lands in the layer pixel it falls in, left of a window too.
TEST_P(DesktopToLayer, RoundsTowardsMinusInfinity) {
    // C++ integer division rounds towards zero: -1 / 2 is 0, which would put a pixel left of the
    // window into layer pixel 0. The expected result is -1.
    const auto [factor, desktop, layer] = GetParam();
    const Scale scale{factor};
    EXPECT_EQ(scale.to_layer(desktop), layer);
    // Computes the value a second way, which also guards the table against a wrong row.
    EXPECT_EQ(scale.to_layer(desktop),
              static_cast<LONG>(std::floor(static_cast<double>(desktop) / factor)));
}

INSTANTIATE_TEST_SUITE_P(Positions, DesktopToLayer,
                         ::testing::Values(PositionCase{1, 5, 5}, PositionCase{1, -5, -5},
                                           PositionCase{2, 5, 2}, PositionCase{2, 6, 3},
                                           PositionCase{2, -1, -1}, PositionCase{2, -2, -1},
                                           PositionCase{2, -3, -2}, PositionCase{3, 0, 0},
                                           PositionCase{3, 2, 0}, PositionCase{3, -3, -1},
                                           PositionCase{3, -4, -2}));

TEST(Scale, LayerRectanglesMagnifyWhole) {
    // Each edge is multiplied by the factor, negative ones too: -2 becomes -6 and the exclusive
    // right edge 10 becomes 30.
    const RECT r = Scale{3}.to_desktop(RECT{-2, 1, 10, 4});
    EXPECT_TRUE(same(r, RECT{-6, 3, 30, 12}));
}

struct DisplayCase {
    std::optional<float> dpi;
    SIZE display;
    int factor;
};

class DisplayScale : public ::testing::TestWithParam<DisplayCase> {};

// The factor is the DPI over 96, rounded down: 288 gives 3, and 120 gives 1.25 and so 1. A
// missing, zero, negative or NaN DPI gives 1, and 100000 is held at 8.
TEST_P(DisplayScale, FromDpiButTheScreenStaysUsable) {
    const auto& c = GetParam();
    EXPECT_EQ(scale_for_display(c.dpi, c.display), c.factor);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, DisplayScale,
    ::testing::Values(DisplayCase{std::nullopt, {3840, 2160}, 1}, DisplayCase{96, {1920, 1080}, 1},
                      DisplayCase{120, {1920, 1080}, 1}, DisplayCase{192, {3840, 2160}, 2},
                      DisplayCase{288, {3840, 2160}, 3},
                      // 1920x1080 halved is 960x540: too small for the program's dialogs.
                      DisplayCase{192, {1920, 1080}, 1}, DisplayCase{0, {3840, 2160}, 1},
                      DisplayCase{-50, {3840, 2160}, 1}, DisplayCase{NAN, {3840, 2160}, 1},
                      DisplayCase{100000, {100000, 100000}, 8}));

// Every desktop pixel of a magnified area is the layer pixel it falls in; nothing outside the
// area, or outside the target, is touched.
TEST(Magnify, EachPixelBecomesABlock) {
    // The fixed seed gives the same picture in every run. The mask clears the top byte, so the
    // 0xFF000000 expected later can only come from the last argument of magnify.
    std::mt19937 random(7);
    Image from(9, 7);
    for (auto& p : from.pixels) p = random() & 0xFFFFFFu;
    const RECT area{2, 1, 8, 6};
    constexpr std::uint32_t untouched = 0x12345678;
    for (int factor : {1, 2, 3}) {
        // A target one pixel short of the magnified width and height: clipped, not overrun.
        Image to(9 * factor - 1, 7 * factor - 1, untouched);
        magnify(from.view(), area, factor, writable(to), 0xFF000000u);
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x) {
                // Goes back from a target pixel to its source pixel, the reverse of the
                // enlargement. At factor 3 the area fills x 6 to 23 and y 3 to 17, and everything
                // around it must keep the untouched value.
                const int lx = x / factor, ly = y / factor;
                const bool inside =
                    lx >= area.left && lx < area.right && ly >= area.top && ly < area.bottom;
                const std::uint32_t expected = inside ? (from.at(lx, ly) | 0xFF000000u) : untouched;
                ASSERT_EQ(to.at(x, y), expected) << "factor " << factor << " at " << x << "," << y;
            }
    }
}

TEST(Magnify, AreasOutsideTheSourceDoNothing) {
    Image from(4, 4, 0xFF);
    Image to(8, 8, 0);
    // The first area lies above and left of the 4 x 4 source, the second beyond its right and
    // bottom, and the third is valid but has factor 0. The source is filled with 0xFF, so a copied
    // pixel would show against the zeros.
    magnify(from.view(), RECT{-10, -10, -1, -1}, 2, writable(to), 0);
    magnify(from.view(), RECT{5, 5, 9, 9}, 2, writable(to), 0);
    magnify(from.view(), RECT{0, 0, 4, 4}, 0, writable(to), 0);
    for (auto p : to.pixels) ASSERT_EQ(p, 0u);
}

TEST(Settings, ScreenSizes) {
    const auto size = parse_screen_size("1280x1024");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->cx, 1280);
    EXPECT_EQ(size->cy, 1024);
    // The whole text has to match: two positive numbers around a lower-case x, with no leading
    // space and nothing after them. 20000 is refused for its size, not its form.
    for (const char* bad : {"", "x", "1280", "1280x", "x1024", "0x600", "800x0", "-800x600",
                            "800x600x", "800X600", "20000x600", " 800x600", "abcxdef"})
        EXPECT_FALSE(parse_screen_size(bad)) << bad;
}

TEST(Settings, ScalesAndBackends) {
    EXPECT_EQ(parse_scale("1"), 1);
    EXPECT_EQ(parse_scale("3"), 3);
    // 9 is refused, in line with the 8 at which scale_for_display stops.
    for (const char* bad : {"", "0", "9", "2.5", "-2", "two", "2x"})
        EXPECT_FALSE(parse_scale(bad)) << bad;
    EXPECT_EQ(parse_backend_choice(""), BackendChoice::automatic);
    EXPECT_EQ(parse_backend_choice("sdl"), BackendChoice::sdl);
    EXPECT_EQ(parse_backend_choice("headless"), BackendChoice::headless);
    // An unknown name gives an empty result; it does not fall back to automatic.
    EXPECT_FALSE(parse_backend_choice("x11"));
}

} // namespace
