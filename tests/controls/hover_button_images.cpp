// The hover button's image transforms: masks, grey and darker copies of bitmaps and icons.
#include <controls/HoverButton.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The transforms are protected members; the tests reach them as a derived class would.
struct Transforms : CHoverButton {
    using CHoverButton::DarkenColor;
    using CHoverButton::MakeDarkBitmap;
    using CHoverButton::MakeDarkIcon;
    using CHoverButton::MakeGrayBitmap;
    using CHoverButton::MakeGrayIcon;
    using CHoverButton::MakeMaskBitmap;
};

constexpr COLORREF kMagenta = RGB(255, 0, 255);  // the transparent colour of the tests
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

using Paint = std::function<COLORREF(int, int)>;

// The caller owns the bitmap it gets back. With bMono it has one bit per pixel, so the paint
// function should return only black or white.
HBITMAP Painted(int cx, int cy, const Paint& paint, bool bMono = false) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(cx, cy, 1, bMono ? 1 : 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) SetPixel(hdc, x, y, paint(x, y));
    // A bitmap can be in one DC at a time, so it is taken out here to let the caller select it
    // elsewhere.
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    return hbm;
}

// Reads pixels of a bitmap that is selected nowhere.
class Reader {
public:
    // The selection uses m_hdc, so that member has to stay declared before m_hOld.
    explicit Reader(HBITMAP hbm) : m_hdc(CreateCompatibleDC(nullptr)), m_hOld(SelectObject(m_hdc, hbm)) {}
    // Gives the bitmap back unselected but does not delete it; that stays with the test.
    ~Reader() {
        SelectObject(m_hdc, m_hOld);
        DeleteDC(m_hdc);
    }
    COLORREF operator()(int x, int y) const { return GetPixel(m_hdc, x, y); }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld;
};

TEST(DarkenColor, KeepsOutOfRangeFactorsAndTruncates) {
    struct Case {
        COLORREF cr;
        double factor;
        COLORREF want;
    };
    // The factor is the share taken away, and fractions are dropped: 255 * 0.75 = 191.25 becomes
    // 191, and 1 * 0.75 becomes 0. A factor outside 0 to 1 returns the colour as it was; 1.5 is
    // not cut down to 1, which would give black.
    for (const Case c : {Case{RGB(10, 20, 30), 0.0, RGB(10, 20, 30)},
                         Case{RGB(10, 20, 30), 1.5, RGB(10, 20, 30)},
                         Case{RGB(10, 20, 30), -0.5, RGB(10, 20, 30)},
                         Case{RGB(10, 20, 30), 1.0, kBlack},
                         Case{kWhite, 0.25, RGB(191, 191, 191)},
                         Case{RGB(1, 2, 3), 0.25, RGB(0, 1, 2)},
                         Case{RGB(200, 100, 50), 0.5, RGB(100, 50, 25)}}) {
        EXPECT_EQ(Transforms::DarkenColor(c.cr, c.factor), c.want) << c.factor;
    }
}

TEST(MaskBitmap, MarksTransparentPixelsAndBlacksThemOut) {
    // Magenta lies on the diagonal, at (0, 0) and (1, 1), so a swapped or mirrored axis would
    // show.
    HBITMAP hSource = Painted(4, 2, [](int x, int y) { return x == y ? kMagenta : RGB(10 * x, 50, 90); });
    // Works on two bitmaps: it returns a new mask and changes the source in place. The caller
    // deletes both.
    HBITMAP hMask = Transforms::MakeMaskBitmap(hSource, 4, 2, kMagenta);
    ASSERT_TRUE(hMask);
    BITMAP bm{};
    GetObjectA(hMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidth, 4);
    {
        // The block ends the readers before DeleteObject is called, since a bitmap still selected
        // into a DC cannot be deleted.
        Reader mask(hMask), source(hSource);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(mask(x, y), x == y ? kWhite : kBlack) << x << "," << y;
                EXPECT_EQ(source(x, y), x == y ? kBlack : RGB(10 * x, 50, 90)) << x << "," << y;
            }
    }
    DeleteObject(hMask);
    DeleteObject(hSource);
}

TEST(MaskBitmap, AllTransparentGivesAWhiteMaskAndABlackSource) {
    // With every pixel matching, nothing of the image is left to paint and the mask lets the whole
    // background through.
    HBITMAP hSource = Painted(3, 3, [](int, int) { return kMagenta; });
    HBITMAP hMask = Transforms::MakeMaskBitmap(hSource, 3, 3, kMagenta);
    ASSERT_TRUE(hMask);
    {
        Reader mask(hMask), source(hSource);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(mask(x, y), kWhite);
                EXPECT_EQ(source(x, y), kBlack);
            }
    }
    DeleteObject(hMask);
    DeleteObject(hSource);
}

// The painting idiom the mask exists for: mask with SRCAND, then the image with SRCPAINT.
TEST(MaskBitmap, MaskThenPaintShowsTheBackgroundThroughTransparentPixels) {
    const COLORREF ground = RGB(30, 120, 200);
    HBITMAP hImage = Painted(3, 1, [](int x, int) { return x == 1 ? kMagenta : RGB(200, 40 * x, 0); });
    HBITMAP hMask = Transforms::MakeMaskBitmap(hImage, 3, 1, kMagenta);
    ASSERT_TRUE(hMask);
    HBITMAP hTarget = Painted(3, 1, [&](int, int) { return ground; });
    HDC hdcTarget = CreateCompatibleDC(nullptr), hdcImage = CreateCompatibleDC(nullptr),
        hdcMask = CreateCompatibleDC(nullptr);
    HGDIOBJ o1 = SelectObject(hdcTarget, hTarget), o2 = SelectObject(hdcImage, hImage),
            o3 = SelectObject(hdcMask, hMask);
    // The item DC's colours when the button paints: black text on white.
    SetTextColor(hdcTarget, kBlack);
    // Copying one-bit pixels to a colour DC turns 0 into its text colour and 1 into its background
    // colour. With these two the mask arrives unchanged; swapped, it would arrive inverted.
    SetBkColor(hdcTarget, kWhite);
    // White mask bits keep the ground and black ones clear it to zero.
    BitBlt(hdcTarget, 0, 0, 3, 1, hdcMask, 0, 0, SRCAND);
    // The image is then added with OR. Pixel 1 is black in the image, so the ground stays; pixels
    // 0 and 2 were cleared, so they take the image's colour exactly. That is why the source has to
    // be blacked out along with the mask.
    BitBlt(hdcTarget, 0, 0, 3, 1, hdcImage, 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(hdcTarget, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(hdcTarget, 1, 0), ground);
    EXPECT_EQ(GetPixel(hdcTarget, 2, 0), RGB(200, 80, 0));
    // The old bitmaps go back first, so that the DCs and then the test's bitmaps can be deleted.
    SelectObject(hdcTarget, o1);
    SelectObject(hdcImage, o2);
    SelectObject(hdcMask, o3);
    DeleteDC(hdcTarget);
    DeleteDC(hdcImage);
    DeleteDC(hdcMask);
    DeleteObject(hTarget);
    DeleteObject(hImage);
    DeleteObject(hMask);
}

struct GreyCase {
    COLORREF cr;
    BYTE grey;
};

class GreyValues : public ::testing::TestWithParam<GreyCase> {};

TEST_P(GreyValues, GreyCopyUsesTheLumaWeights) {
    const auto [cr, grey] = GetParam();
    // One pixel of the colour under test and one transparent pixel, so both rules are checked on
    // the same copy.
    HBITMAP hSource = Painted(2, 1, [&](int x, int) { return x == 0 ? cr : kMagenta; });
    HBITMAP hGrey = Transforms::MakeGrayBitmap(hSource, 2, 1, kMagenta);
    ASSERT_TRUE(hGrey);
    {
        Reader out(hGrey);
        EXPECT_EQ(out(0, 0), RGB(grey, grey, grey));
        EXPECT_EQ(out(1, 0), kMagenta);  // the transparent colour is kept for the copy's mask
    }
    // The source itself is left alone.
    EXPECT_EQ(Reader(hSource)(0, 0), cr);
    DeleteObject(hGrey);
    DeleteObject(hSource);
}

INSTANTIATE_TEST_SUITE_P(Colours, GreyValues,
                         ::testing::Values(GreyCase{kWhite, 255}, GreyCase{kBlack, 0},
                                           GreyCase{RGB(255, 0, 0), 76}, GreyCase{RGB(0, 255, 0), 149},
                                           GreyCase{RGB(0, 0, 255), 29},
                                           GreyCase{RGB(100, 150, 200), 140}));

TEST(DarkBitmap, DarkensByAQuarterAndKeepsTheTransparentColour) {
    HBITMAP hSource = Painted(3, 1, [](int x, int) {
        return x == 0 ? kWhite : x == 1 ? RGB(1, 100, 255) : kMagenta;
    });
    HBITMAP hDark = Transforms::MakeDarkBitmap(hSource, 3, 1, kMagenta);
    ASSERT_TRUE(hDark);
    {
        Reader out(hDark);
        EXPECT_EQ(out(0, 0), RGB(191, 191, 191));
        // A quarter off each channel, cut to whole numbers: 0.75 becomes 0, 100 becomes 75 and
        // 191.25 becomes 191.
        EXPECT_EQ(out(1, 0), RGB(0, 75, 191));
        // Darkened, magenta would turn into RGB(191, 0, 191), and a mask made from the copy would
        // no longer find it.
        EXPECT_EQ(out(2, 0), kMagenta);
    }
    DeleteObject(hDark);
    DeleteObject(hSource);
}

TEST(TransformedBitmaps, FailForBadSources) {
    // A value that names no GDI object. The transforms have to report it with a null result, as
    // they do for a null icon.
    const HBITMAP hBad = reinterpret_cast<HBITMAP>(0x3330);
    EXPECT_FALSE(Transforms::MakeMaskBitmap(hBad, 2, 2, kMagenta));
    EXPECT_FALSE(Transforms::MakeGrayBitmap(hBad, 2, 2, kMagenta));
    EXPECT_FALSE(Transforms::MakeDarkBitmap(hBad, 2, 2, kMagenta));
    EXPECT_FALSE(Transforms::MakeGrayIcon(reinterpret_cast<HICON>(0x3330)));
    EXPECT_FALSE(Transforms::MakeDarkIcon(nullptr));
}

// A 4x4 icon: a transparent left column (black colour under a white mask), the rest opaque.
HICON TestIcon() {
    HBITMAP hMask = Painted(4, 4, [](int x, int) { return x == 0 ? kWhite : kBlack; }, true);
    // Transparent pixels are black because an icon's colours are combined with the screen by XOR,
    // where black changes nothing. The pixel at (1, 1) is black as well but opaque, so only the
    // mask tells the two apart.
    HBITMAP hColor = Painted(4, 4, [](int x, int y) {
        return x == 0 || (x == 1 && y == 1) ? kBlack : RGB(100, 150, 200);
    });
    ICONINFO ii{TRUE, 0, 0, hMask, hColor};
    HICON hIcon = CreateIconIndirect(&ii);
    // CreateIconIndirect copies both bitmaps, so the icon does not need these any longer.
    DeleteObject(hMask);
    DeleteObject(hColor);
    return hIcon;
}

struct IconCase {
    const char* name;
    // The transform under test. It returns a new icon, which the test destroys separately from the
    // original.
    HICON (*make)(HICON);
    COLORREF opaque;  // what RGB(100, 150, 200) becomes
};

class IconCopies : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconCopies, KeepBlackAndTheMask) {
    const IconCase c = GetParam();
    HICON hIcon = TestIcon();
    HICON hCopy = c.make(hIcon);
    ASSERT_TRUE(hCopy) << c.name;
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(hCopy, &ii));
    // An icon's hotspot is its centre, here 2 for a width of 4, and not the 0 given when it was
    // made.
    EXPECT_EQ(ii.xHotspot, 2u);
    {
        Reader color(ii.hbmColor), mask(ii.hbmMask);
        EXPECT_EQ(color(0, 0), kBlack) << c.name;
        EXPECT_EQ(color(1, 1), kBlack) << c.name;  // an opaque black pixel stays black too
        EXPECT_EQ(color(2, 3), c.opaque) << c.name;
        EXPECT_EQ(mask(0, 2), kWhite) << c.name;
        EXPECT_EQ(mask(3, 2), kBlack) << c.name;
    }
    // GetIconInfo makes new bitmaps on each call, and its caller has to delete them.
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(hCopy);
    // The original is untouched and still usable.
    ICONINFO orig{};
    ASSERT_TRUE(GetIconInfo(hIcon, &orig));
    EXPECT_EQ(Reader(orig.hbmColor)(2, 3), RGB(100, 150, 200));
    DeleteObject(orig.hbmColor);
    DeleteObject(orig.hbmMask);
    DestroyIcon(hIcon);
}

// The same arithmetic as for bitmaps: 140.75 becomes 140 for grey, and a quarter off gives 75, 112
// (from 112.5) and 150 for dark.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IconCopies,
    ::testing::Values(IconCase{"grey", Transforms::MakeGrayIcon, RGB(140, 140, 140)},
                      IconCase{"dark", Transforms::MakeDarkIcon, RGB(75, 112, 150)}));

TEST(IconCopies, MonochromeIconsHaveNoColourToCopy) {
    // Without a colour bitmap the mask holds two halves, the AND part above the XOR part, so a 2
    // by 4 mask makes a 2 by 2 icon.
    HBITMAP hMask = Painted(2, 4, [](int, int) { return kBlack; }, true);
    ICONINFO ii{TRUE, 0, 0, hMask, nullptr};
    HICON hIcon = CreateIconIndirect(&ii);
    ASSERT_TRUE(hIcon);
    // Such an icon has no colour bitmap to transform, so the result is null although the icon
    // itself is valid.
    EXPECT_FALSE(Transforms::MakeGrayIcon(hIcon));
    DestroyIcon(hIcon);
    DeleteObject(hMask);
}

} // namespace
