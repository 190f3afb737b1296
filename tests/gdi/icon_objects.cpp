// Icon objects: creation copies, GetIconInfo's fresh bitmaps, and the AND / XOR drawing.
#include "icon_canvas.h"

#include "gdi/icon/ico_decoder.h"
#include "gdi/icon/icon_object.h"

#include <gtest/gtest.h>

namespace {

using namespace icon_test;

// No channel is 0 or 255 and the three differ, so kept, inverted (245, 55, 195) and overwritten
// pixels can all be told apart.
constexpr COLORREF ground = RGB(10, 200, 60);
constexpr COLORREF red = RGB(200, 0, 0);

// Column x of a 4x1 icon is one of the four mask / colour combinations.
struct Combination {
    // White keeps the destination's bits and black clears them; colour is then XORed onto the
    // result.
    COLORREF mask;
    COLORREF colour;
};
constexpr Combination combinations[4] = {
    {black, red},    // opaque: the colour
    {white, black},  // transparent: the background
    {white, white},  // inverting
    {black, black},  // opaque black
};

// The caller owns the returned icon and has to destroy it.
HICON combinations_icon() {
    return make_icon(
        4, 1, [](int x, int) { return combinations[x].mask; },
        [](int x, int) { return combinations[x].colour; });
}

// Over ground (10, 200, 60) the four columns give red, ground unchanged, (245, 55, 195) and black.
// It works on whole COLORREFs because AND and XOR never carry from one channel into the next.
COLORREF and_xor(COLORREF under, Combination c) { return (under & c.mask) ^ c.colour; }

struct DrawCase {
    UINT flags;
    const char* name;
};

class IconDrawFlags : public ::testing::TestWithParam<DrawCase> {};

// Draws the four combinations once per flag value and compares each column with the rule for that
// flag. Only DI_NORMAL depends on the background; the mask or the image alone replaces it.
TEST_P(IconDrawFlags, FollowsTheMaskAndImageRule) {
    const auto [flags, name] = GetParam();
    HICON icon = combinations_icon();
    ASSERT_TRUE(icon);
    Canvas canvas(6, 3, ground);
    // Width and height 0 without DI_DEFAULTSIZE mean the icon's own size, so it covers columns 1
    // to 4 of row 1.
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 1, 1, icon, 0, 0, 0, nullptr, flags)) << name;
    for (int x = 0; x < 4; ++x) {
        const Combination c = combinations[x];
        const COLORREF want = flags == DI_NORMAL ? and_xor(ground, c)
                              : flags == DI_MASK ? c.mask
                                                 : c.colour;
        EXPECT_EQ(canvas.at(1 + x, 1), want) << name << " column " << x;
    }
    // The neighbours to the left, right, above and below must be untouched.
    EXPECT_EQ(canvas.at(0, 1), ground);
    EXPECT_EQ(canvas.at(5, 1), ground);
    EXPECT_EQ(canvas.at(1, 0), ground);
    EXPECT_EQ(canvas.at(1, 2), ground);
    DestroyIcon(icon);
}

INSTANTIATE_TEST_SUITE_P(Flags, IconDrawFlags,
                         ::testing::Values(DrawCase{DI_NORMAL, "normal"}, DrawCase{DI_MASK, "mask"},
                                           DrawCase{DI_IMAGE, "image"}));

TEST(IconDraw, SizesStretchAndDefault) {
    // 16x16, opaque red: the drawn area shows how large it was drawn.
    HICON icon = make_icon(16, 16, [](int, int) { return black; }, [](int, int) { return red; });
    struct Case {
        int cx, cy;
        UINT flags;
        int want_w, want_h;
    };
    // Zero sizes mean the icon's own 16x16, or the system's default icon size, expected to be
    // 32x32 here, once DI_DEFAULTSIZE is set. The last case shrinks one axis while it enlarges the
    // other, so swapped sizes would show.
    for (const Case c : {Case{0, 0, DI_NORMAL, 16, 16}, Case{0, 0, DI_NORMAL | DI_DEFAULTSIZE, 32, 32},
                         Case{8, 24, DI_NORMAL, 8, 24}}) {
        Canvas canvas(40, 40, ground);
        ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, c.cx, c.cy, 0, nullptr, c.flags));
        // Probes the last pixel inside the drawn area, then the first one outside it on each axis.
        EXPECT_EQ(canvas.at(c.want_w - 1, c.want_h - 1), red) << c.want_w;
        EXPECT_EQ(canvas.at(c.want_w, 0), ground) << c.want_w;
        EXPECT_EQ(canvas.at(0, c.want_h), ground) << c.want_h;
    }
    Canvas canvas(40, 40, ground);
    ASSERT_TRUE(DrawIcon(canvas.dc(), 2, 2, icon));
    // DrawIcon takes no size and uses the default one: from 2, 32 pixels end at 33, so 34 is
    // already outside.
    EXPECT_EQ(canvas.at(33, 33), red);
    EXPECT_EQ(canvas.at(34, 34), ground);
    DestroyIcon(icon);
}

TEST(IconDraw, StretchingPicksNearestPixels) {
    HICON icon = make_icon(2, 1, [](int, int) { return black; },
                           [](int x, int) { return x ? red : white; });
    Canvas canvas(4, 2, ground);
    DrawIconEx(canvas.dc(), 0, 0, icon, 4, 2, 0, nullptr, DI_NORMAL);
    // Each source column becomes two, so columns 1 and 2 meet at the seam. Exact white and red
    // there rule out blended colours.
    EXPECT_EQ(canvas.at(1, 1), white);
    EXPECT_EQ(canvas.at(2, 0), red);
    DestroyIcon(icon);
}

TEST(IconDraw, ClipsAtTheEdgesOfTheTarget) {
    HICON icon = make_icon(4, 4, [](int, int) { return black; }, [](int, int) { return red; });
    Canvas canvas(3, 3, ground);
    // At x = -2 only icon columns 2 and 3 are visible, on canvas columns 0 and 1; from y = 1, icon
    // rows 0 and 1 land on rows 1 and 2. Column 2 and row 0 stay ground.
    EXPECT_TRUE(DrawIconEx(canvas.dc(), -2, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.at(0, 1), red);
    EXPECT_EQ(canvas.at(1, 2), red);
    EXPECT_EQ(canvas.at(2, 1), ground);
    EXPECT_EQ(canvas.at(0, 0), ground);
    DestroyIcon(icon);
}

TEST(IconDraw, FlickerFreeBrushFillsTheAreaFirst) {
    HICON icon = combinations_icon();
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    Canvas canvas(4, 1, ground);
    DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, blue, DI_NORMAL);
    // Column 1 is transparent, so it shows what lay beneath: the brush's blue, no longer the
    // canvas's ground.
    EXPECT_EQ(canvas.at(1, 0), RGB(0, 0, 255));
    DeleteObject(blue);
    DestroyIcon(icon);
}

TEST(IconInfo, GivesFreshCopiesEachCallAndTheCentreAsHotSpot) {
    // Columns 0 and 1 are transparent; the others get a blue that grows with x, up to 160 in
    // column 4, so a shifted or mirrored copy would be noticed.
    HICON icon = make_icon(5, 3, [](int x, int) { return x < 2 ? white : black; },
                           [](int x, int) { return x < 2 ? black : RGB(0, 0, 40 * x); });
    ICONINFO first{}, second{};
    ASSERT_TRUE(GetIconInfo(icon, &first));
    ASSERT_TRUE(GetIconInfo(icon, &second));
    EXPECT_TRUE(first.fIcon);
    // An icon ignores stored hot spots and reports its centre, rounded down: 5 / 2 = 2 and 3 / 2 =
    // 1.
    EXPECT_EQ(first.xHotspot, 2u);
    EXPECT_EQ(first.yHotspot, 1u);
    ASSERT_TRUE(first.hbmMask && first.hbmColor);
    EXPECT_NE(first.hbmMask, second.hbmMask);
    EXPECT_NE(first.hbmColor, second.hbmColor);

    BITMAP mask{}, colour{};
    ASSERT_TRUE(GetObjectA(first.hbmMask, sizeof mask, &mask));
    ASSERT_TRUE(GetObjectA(first.hbmColor, sizeof colour, &colour));
    EXPECT_EQ(mask.bmBitsPixel, 1);
    EXPECT_EQ(mask.bmWidth, 5);
    EXPECT_EQ(mask.bmHeight, 3);
    EXPECT_EQ(colour.bmWidth, 5);
    // Columns 1 and 2 lie on either side of the mask's edge between transparent and opaque.
    EXPECT_EQ(bitmap_pixel(first.hbmMask, 1, 2), white);
    EXPECT_EQ(bitmap_pixel(first.hbmMask, 2, 0), black);
    EXPECT_EQ(bitmap_pixel(first.hbmColor, 4, 1), RGB(0, 0, 160));

    // The copies are the caller's: changing or deleting them leaves the icon and the other
    // copies alone.
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, first.hbmColor);
        SetPixel(dc, 4, 1, white);
        // Deselected first, because the DeleteObject calls below need the bitmap to be free of any
        // DC.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    EXPECT_TRUE(DeleteObject(first.hbmMask));
    EXPECT_TRUE(DeleteObject(first.hbmColor));
    // The same pixel was painted white in the first copy, so the old 160 shows that the second has
    // its own storage. The drawing below checks the same for the icon itself.
    EXPECT_EQ(bitmap_pixel(second.hbmColor, 4, 1), RGB(0, 0, 160));
    Canvas canvas(5, 3, ground);
    DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.at(4, 1), RGB(0, 0, 160));
    EXPECT_EQ(canvas.at(0, 0), ground);
    DeleteObject(second.hbmMask);
    DeleteObject(second.hbmColor);
    DestroyIcon(icon);
}

TEST(IconInfo, CreationCopiesTheCallersBitmaps) {
    HBITMAP mask = painted_bitmap(2, 2, [](int, int) { return black; }, true);
    HBITMAP colour = painted_bitmap(2, 2, [](int, int) { return red; });
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_TRUE(icon);
    // With both sources gone before the drawing, the red pixel can only come from the icon's own
    // copies.
    DeleteObject(mask);
    DeleteObject(colour);
    Canvas canvas(2, 2, ground);
    DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.at(1, 1), red);
    DestroyIcon(icon);
}

TEST(IconInfo, CursorsKeepTheirHotSpot) {
    HBITMAP mask = painted_bitmap(8, 8, [](int, int) { return black; }, true);
    HBITMAP colour = painted_bitmap(8, 8, [](int, int) { return red; });
    // FALSE makes this a cursor. The hot spot (1, 6) is neither the centre (4, 4) nor symmetric,
    // so a computed centre or swapped coordinates would fail.
    ICONINFO info{FALSE, 1, 6, mask, colour};
    HCURSOR cursor = CreateIconIndirect(&info);
    ICONINFO out{};
    ASSERT_TRUE(GetIconInfo(cursor, &out));
    EXPECT_FALSE(out.fIcon);
    EXPECT_EQ(out.xHotspot, 1u);
    EXPECT_EQ(out.yHotspot, 6u);
    DeleteObject(out.hbmMask);
    DeleteObject(out.hbmColor);
    EXPECT_TRUE(DestroyCursor(cursor));
    DeleteObject(mask);
    DeleteObject(colour);
}

// A monochrome icon: one mask twice as high, AND rows above XOR rows.
TEST(IconInfo, MonochromeIconsUseTheDoubleMask) {
    // Columns: AND 0 XOR 0 = black, AND 0 XOR 1 = white, AND 1 XOR 0 = background,
    // AND 1 XOR 1 = inverted.
    HBITMAP mask = painted_bitmap(4, 2, [](int x, int y) {
        // Row 0 holds the AND bits 0, 0, 1, 1 and row 1 the XOR bits 0, 1, 0, 1, which pairs up
        // the four combinations column by column.
        const bool bit = y == 0 ? x >= 2 : x % 2 == 1;
        return bit ? white : black;
    }, true);
    // The null colour bitmap is what marks the mask as double, so this 4x2 bitmap describes a 4x1
    // icon.
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_TRUE(icon);
    Canvas canvas(4, 1, ground);
    DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.at(0, 0), black);
    EXPECT_EQ(canvas.at(1, 0), white);
    EXPECT_EQ(canvas.at(2, 0), ground);
    // XOR with all 24 colour bits set turns (10, 200, 60) into (245, 55, 195).
    EXPECT_EQ(canvas.at(3, 0), ground ^ 0xFFFFFFu);

    ICONINFO out{};
    ASSERT_TRUE(GetIconInfo(icon, &out));
    EXPECT_EQ(out.hbmColor, nullptr);
    BITMAP bm{};
    GetObjectA(out.hbmMask, sizeof bm, &bm);
    // The mask comes back with both halves, the form in which it was passed in.
    EXPECT_EQ(bm.bmHeight, 2);
    // Computed from the icon's height, 1 / 2 = 0; the mask's height of 2 would give 1.
    EXPECT_EQ(out.yHotspot, 0u);  // the centre of a 4x1 icon
    DeleteObject(out.hbmMask);
    DeleteObject(mask);
    DestroyIcon(icon);
}

TEST(IconHandles, CopiesLiveOnTheirOwnAndBadHandlesFail) {
    HICON icon = combinations_icon();
    HICON copy = CopyIcon(icon);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, icon);
    EXPECT_TRUE(DestroyIcon(icon));
    Canvas canvas(4, 1, ground);
    EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.at(0, 0), red);

    const HICON made_up = reinterpret_cast<HICON>(0x1234560);
    // Three kinds of bad handle: one already destroyed, one that was never created, and null. The
    // first also shows that destroying the original made its handle invalid while the copy still
    // works.
    for (HICON bad : {icon, made_up, static_cast<HICON>(nullptr)}) {
        SetLastError(0);
        EXPECT_FALSE(DestroyIcon(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
        EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, bad, 0, 0, 0, nullptr, DI_NORMAL));
        EXPECT_FALSE(CopyIcon(bad));
        ICONINFO info{};
        EXPECT_FALSE(GetIconInfo(bad, &info));
    }
    // A bitmap handle is not an icon, nor an icon a bitmap.
    HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(bitmap)));
    // The refusal must leave the icon alive, since DestroyIcon still has to succeed on it below.
    EXPECT_FALSE(DeleteObject(copy));
    DeleteObject(bitmap);
    EXPECT_TRUE(DestroyIcon(copy));
}

TEST(IconHandles, BadArgumentsFailCleanly) {
    SetLastError(0);
    EXPECT_FALSE(CreateIconIndirect(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A mask is required even when there is no colour bitmap, because it then carries the whole
    // picture.
    ICONINFO no_mask{TRUE, 0, 0, nullptr, nullptr};
    EXPECT_FALSE(CreateIconIndirect(&no_mask));
    ICONINFO bad_mask{TRUE, 0, 0, reinterpret_cast<HBITMAP>(0x777770), nullptr};
    EXPECT_FALSE(CreateIconIndirect(&bad_mask));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    HICON icon = combinations_icon();
    EXPECT_FALSE(GetIconInfo(icon, nullptr));
    EXPECT_FALSE(DrawIconEx(reinterpret_cast<HDC>(0x5550), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    Canvas canvas(4, 1, ground);
    EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, icon, -1, 4, 0, nullptr, DI_NORMAL));
    // DI_DEFAULTSIZE alone names neither the mask nor the image, so there is nothing to draw and
    // the call fails.
    EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_DEFAULTSIZE));
    // Column 0 of the icon is opaque red, so a failed call that had painted anyway would show
    // here.
    EXPECT_EQ(canvas.at(0, 0), ground);
    DestroyIcon(icon);
}

// Icons from decoded pixels: shared ones survive DestroyIcon, alpha ones blend.
TEST(IconFromImage, AlphaBlendsAndItsMaskFollowsTheAlpha) {
    platform::gdi::IconImage image;
    image.width = 3;
    image.height = 1;
    image.bits = 32;
    image.has_alpha = true;
    // The layout is 0xAARRGGBB, the reverse channel order of a COLORREF. Red stays at 255 whatever
    // the alpha, so the colour is not premultiplied.
    image.pixels = {0x00FF0000u, 0x80FF0000u, 0xFFFF0000u};  // red at alpha 0, 128, 255
    // Zero means opaque, so any transparency in the result has to come from the alpha channel.
    image.mask = {0, 0, 0};
    HICON icon = platform::gdi::create_icon(image);
    ASSERT_TRUE(icon);
    Canvas canvas(3, 1, RGB(0, 0, 0));
    DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.at(0, 0), RGB(0, 0, 0));
    // Half-transparent red over black: 255 * 128 / 255 = 128.
    EXPECT_EQ(canvas.at(1, 0), RGB(128, 0, 0));
    EXPECT_EQ(canvas.at(2, 0), RGB(255, 0, 0));

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    // Only alpha 0 becomes transparent in the mask; alpha 128 already counts as opaque.
    EXPECT_EQ(bitmap_pixel(info.hbmMask, 0, 0), white);
    EXPECT_EQ(bitmap_pixel(info.hbmMask, 1, 0), black);
    // Black under a white mask leaves the background alone in AND / XOR drawing. The
    // half-transparent pixel beside it keeps its full red, not scaled by its alpha.
    EXPECT_EQ(bitmap_pixel(info.hbmColor, 0, 0), black);
    EXPECT_EQ(bitmap_pixel(info.hbmColor, 1, 0), RGB(255, 0, 0));
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(icon);
}

TEST(IconFromImage, SharedIconsSurviveDestroyIcon) {
    platform::gdi::IconImage image;
    image.width = image.height = 1;
    image.bits = 24;
    // Blue in the 0xAARRGGBB layout; read as a COLORREF, the low byte would be red.
    image.pixels = {0xFF0000FFu};
    image.mask = {0};
    // The second argument makes the icon shared: DestroyIcon then reports success but the handle
    // stays usable, as the drawing below shows.
    HICON icon = platform::gdi::create_icon(image, true);
    EXPECT_TRUE(DestroyIcon(icon));
    Canvas canvas(1, 1, ground);
    EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.at(0, 0), RGB(0, 0, 255));
}

} // namespace
