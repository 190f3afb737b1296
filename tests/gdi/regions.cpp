// Regions against a brute-force pixel set, the HRGN calls, and clipping of a DC whose target,
// origin and visible region are set the way the window layer sets them.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "canvas.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/region.h"

namespace {

using platform::gdi::Region;
using Pixels = std::set<std::pair<int, int>>;

constexpr int span = 24;

Pixels pixels(const Region& r) {
    Pixels out;
    // Rectangles start inside the span and reach at most 9 pixels beyond it.
    for (int y = -2; y < span + 12; ++y)
        for (int x = -2; x < span + 12; ++x)
            if (r.contains(x, y)) out.insert({x, y});
    return out;
}

Pixels of_rects(const std::vector<RECT>& rects) {
    Pixels out;
    for (const RECT& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.insert({x, y});
    return out;
}

// The stored rectangles must be disjoint, or the pixel sets would hide double coverage.
bool disjoint(const Region& r) {
    std::size_t area = 0;
    for (const RECT& rect : r.rects())
        area += static_cast<std::size_t>((rect.right - rect.left) * (rect.bottom - rect.top));
    return area == pixels(r).size();
}

TEST(Regions, BooleanOperationsMatchPixelSets) {
    std::mt19937 rng(21);
    const auto random_rects = [&] {
        std::vector<RECT> rects(1 + rng() % 4);
        for (RECT& r : rects) {
            const int x = static_cast<int>(rng() % span), y = static_cast<int>(rng() % span);
            r = RECT{x, y, x + 1 + static_cast<int>(rng() % 9),
                     y + 1 + static_cast<int>(rng() % 9)};
        }
        return rects;
    };
    for (int round = 0; round < 200; ++round) {
        const auto ra = random_rects(), rb = random_rects();
        Region a, b;
        for (const RECT& r : ra) a |= Region(r);
        for (const RECT& r : rb) b |= Region(r);
        const Pixels pa = of_rects(ra), pb = of_rects(rb);
        ASSERT_EQ(pixels(a), pa);
        Pixels uni = pa, inter, diff, sym;
        uni.insert(pb.begin(), pb.end());
        for (const auto& p : pa) (pb.count(p) ? inter : diff).insert(p);
        for (const auto& p : uni)
            if (pa.count(p) != pb.count(p)) sym.insert(p);
        for (const auto& [result, expected] : {std::pair{a | b, uni}, std::pair{a & b, inter},
                                               std::pair{a - b, diff}, std::pair{a ^ b, sym}}) {
            ASSERT_EQ(pixels(result), expected) << "round " << round;
            ASSERT_TRUE(disjoint(result));
        }
        // The same pixels always give the same rectangles.
        EXPECT_TRUE((a | b) == (b | a));
        EXPECT_TRUE(((a - b) | (a & b)) == a);
    }
}

TEST(Regions, BoundsOffsetAndComplexity) {
    Region r(RECT{1, 2, 5, 6});
    EXPECT_EQ(r.complexity(), SIMPLEREGION);
    r |= Region(RECT{10, 2, 12, 3});
    EXPECT_EQ(r.complexity(), COMPLEXREGION);
    const RECT b = r.bounds();
    EXPECT_EQ(b.left, 1);
    EXPECT_EQ(b.top, 2);
    EXPECT_EQ(b.right, 12);
    EXPECT_EQ(b.bottom, 6);
    r.offset(-1, 3);
    EXPECT_TRUE(r.contains(0, 5));
    EXPECT_FALSE(r.contains(4, 5 + 4));
    EXPECT_TRUE(Region(RECT{3, 3, 3, 9}).empty());
    EXPECT_TRUE(Region(RECT{5, 5, 2, 9}).empty());
    EXPECT_EQ((r - r).complexity(), NULLREGION);
}

TEST(RegionCalls, CombineAndQuery) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), SIMPLEREGION);
    RECT box{};
    GetRgnBox(out, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(out, 14, 14));
    EXPECT_FALSE(PtInRegion(out, 14, 1));
    EXPECT_EQ(CombineRgn(out, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(out, 7, 7));
    EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(out, a));
    EXPECT_EQ(OffsetRgn(out, 100, 0), SIMPLEREGION);
    EXPECT_FALSE(EqualRgn(out, a));
    EXPECT_EQ(CombineRgn(out, a, b, 99), RGN_ERROR);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), RGN_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DeleteObject(a);
    DeleteObject(out);
}

TEST(ClipRegion, SelectClipRgnLimitsDrawing) {
    gdi_test::Canvas c(10, 10);
    c.fill(RGB(255, 255, 255));
    HRGN left = CreateRectRgn(0, 0, 3, 10);
    EXPECT_EQ(SelectClipRgn(c.dc(), left), SIMPLEREGION);
    DeleteObject(left); // the DC keeps its own copy
    RECT all{0, 0, 10, 10};
    FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 3);
    SelectClipRgn(c.dc(), nullptr);
    EXPECT_EQ(c.at(2, 9), RGB(0, 0, 0));
    EXPECT_EQ(c.at(3, 0), RGB(255, 255, 255));
    EXPECT_TRUE(RectVisible(c.dc(), &all));
}

// A DC drawing into a surface that is not a selected bitmap, shifted by an origin and limited
// by a visible region: the window layer's way of making a window DC.
TEST(WindowDc, DrawsThroughTargetOriginAndVisibleRegion) {
    using namespace platform::gdi;
    auto surface = Surface::screen_format(40, 30);
    HDC hdc = nullptr;
    {
        auto lock = lock_drawing();
        hdc = create_dc(DeviceContext::Kind::window);
        auto dc = dc_from(hdc);
        dc->set_target(surface);
        dc->set_origin(POINT{10, 5});
        // The window's client area is 20x15 at (10, 5), but a sibling covers its right part.
        dc->set_visible_region(Region(RECT{10, 5, 30, 20}) - Region(RECT{25, 5, 40, 30}));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) surface->set_pixel(x, y, 0xFFFFFF);
    }
    RECT client{0, 0, 20, 15};
    FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetPixel(hdc, 0, 0, RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(hdc, 16, 0), CLR_INVALID); // under the sibling
    EXPECT_EQ(GetPixel(hdc, -1, 0), CLR_INVALID); // outside the window
    RECT box{};
    GetClipBox(hdc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 15);
    EXPECT_EQ(box.bottom, 15);
    {
        auto lock = lock_drawing();
        EXPECT_EQ(surface->pixel(10, 5), 0xFF0000u);
        EXPECT_EQ(surface->pixel(24, 19), 0u);
        EXPECT_EQ(surface->pixel(25, 6), 0xFFFFFFu);
        EXPECT_EQ(surface->pixel(9, 5), 0xFFFFFFu);
        EXPECT_EQ(surface->pixel(10, 20), 0xFFFFFFu);
    }
    // A memory DC copies from the window DC the way a parent background is captured.
    gdi_test::Canvas copy(20, 15);
    copy.fill(RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, 20, 15, hdc, 0, 0, SRCCOPY));
    EXPECT_EQ(copy.at(0, 0), RGB(255, 0, 0));
    // Selecting a bitmap into a window DC fails.
    EXPECT_EQ(SelectObject(hdc, copy.bitmap()), nullptr);
    EXPECT_TRUE(DeleteDC(hdc));
    EXPECT_EQ(GetPixel(hdc, 0, 0), CLR_INVALID);
}

} // namespace
