// Blits beyond the truth table: the transparency idiom, clipping, overlap, stretching, DIB
// layouts and colour tables.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas.h"

namespace {

using gdi_test::Canvas;

// Checks BitBlt, StretchBlt and PatBlt results pixel by pixel on small canvases whose contents
// each test sets up itself. The tests lean on the conversion rules between monochrome and colour:
// going to monochrome, the source DC's background colour becomes white; going to colour, 0 bits
// take the destination DC's text colour and 1 bits its background colour. Colours therefore have
// to be set on the right DC before the blit that uses them. The DIB section tests also write to
// the bitmap's memory directly and read the result back through the DC.
constexpr COLORREF magenta = RGB(255, 0, 255);

// The hover button's idiom: a mask from the transparent colour, the image's transparent
// pixels blacked out through the mask, then mask SRCAND and image SRCPAINT onto a background.
TEST(Transparency, MaskThenPaintShowsTheBackgroundThroughTransparentPixels) {
    // A width of 13 makes each mask row end partway through its second byte.
    constexpr int w = 13, h = 7;
    Canvas image(w, h);
    image.scatter(5, {magenta, RGB(10, 200, 30), RGB(250, 250, 0), RGB(0, 0, 0)}, w, h);
    std::vector<COLORREF> original;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) original.push_back(image.at(x, y));

    Canvas mask = Canvas::mono(w, h);
    // The background colour of the source DC picks the pixels that turn white in the mask, so it
    // must be magenta before this blit.
    SetBkColor(image.dc(), magenta);
    ASSERT_TRUE(BitBlt(mask.dc(), 0, 0, w, h, image.dc(), 0, 0, SRCCOPY));
    // Now the image is the destination. Opaque pixels are 0 in the mask and become white, which
    // SRCAND leaves unchanged; transparent ones are 1 and become black, which clears them.
    SetTextColor(image.dc(), RGB(255, 255, 255));
    SetBkColor(image.dc(), RGB(0, 0, 0));
    ASSERT_TRUE(BitBlt(image.dc(), 0, 0, w, h, mask.dc(), 0, 0, SRCAND));

    Canvas screen(w + 4, h + 4);
    screen.scatter(9, {RGB(1, 2, 3), RGB(90, 90, 200), RGB(255, 255, 255)}, w + 4, h + 4);
    // Saved before the two blits below overwrite it; screen has a two-pixel border, hence the + 2.
    std::vector<COLORREF> background;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) background.push_back(screen.at(x + 2, y + 2));
    // The screen DC still has its default black text on white, so the mask punches black holes
    // where the image is opaque. SRCPAINT then ORs the image into them. In the other order the
    // mask would erase the image just painted.
    ASSERT_TRUE(BitBlt(screen.dc(), 2, 2, w, h, mask.dc(), 0, 0, SRCAND));
    ASSERT_TRUE(BitBlt(screen.dc(), 2, 2, w, h, image.dc(), 0, 0, SRCPAINT));

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * w + x);
            // Black is also one of the image's opaque colours, so only the original pixel, not the
            // blacked-out one, tells whether it was transparent.
            const bool transparent = original[i] == magenta;
            EXPECT_EQ(mask.at(x, y), transparent ? RGB(255, 255, 255) : RGB(0, 0, 0));
            EXPECT_EQ(image.at(x, y), transparent ? RGB(0, 0, 0) : original[i]);
            EXPECT_EQ(screen.at(x + 2, y + 2), transparent ? background[i] : original[i])
                << x << "," << y;
        }
}

TEST(Conversions, DefaultColoursCopyMonoStraightAcross) {
    // Nine columns put the last pixel of each row in a second byte, and (8, 1) tests it.
    Canvas mono = Canvas::mono(9, 2);
    SetPixel(mono.dc(), 3, 0, RGB(255, 255, 255));
    SetPixel(mono.dc(), 8, 1, RGB(255, 255, 255));
    Canvas colour(9, 2);
    ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 9, 2, mono.dc(), 0, 0, SRCCOPY));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(colour.at(x, y),
                      (x == 3 && y == 0) || (x == 8 && y == 1) ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

TEST(Conversions, OneBitDibConvertsThroughItsColourTable) {
    // RGBQUAD lists blue first, so entry 0 is red and entry 1 is blue.
    Canvas dib = Canvas::dib(4, 1, 1, {RGBQUAD{0, 0, 255, 0}, RGBQUAD{255, 0, 0, 0}});
    SetPixel(dib.dc(), 1, 0, RGB(0, 0, 255));
    Canvas colour(4, 1);
    // These colours would show up if the section were treated as a plain monochrome bitmap; its
    // own table has to win.
    SetTextColor(colour.dc(), RGB(1, 1, 1));
    SetBkColor(colour.dc(), RGB(2, 2, 2));
    BitBlt(colour.dc(), 0, 0, 4, 1, dib.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(colour.at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(colour.at(1, 0), RGB(0, 0, 255));
}

TEST(Clipping, PixelsOutsideTheSourceOrDestinationAreLeftAlone) {
    Canvas src(4, 4);
    src.fill(RGB(255, 0, 0));
    Canvas dst(8, 8);
    dst.fill(RGB(0, 0, 255));
    // The source is read from (-2, -2): only its 4x4 pixels land, at (3..6, 3..6) -> clipped
    // by the destination at 8.
    ASSERT_TRUE(BitBlt(dst.dc(), 1, 1, 10, 10, src.dc(), -2, -2, SRCCOPY));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Destination x reads source column x - 3, which exists only for x from 3 to 6; the
            // same holds for rows.
            const bool copied = x >= 3 && x < 7 && y >= 3 && y < 7;
            EXPECT_EQ(dst.at(x, y), copied ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x << "," << y;
        }
    // A blit that lies wholly outside the surface or has no width draws nothing but still
    // succeeds.
    EXPECT_TRUE(BitBlt(dst.dc(), -20, -20, 5, 5, src.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 0, 5, src.dc(), 0, 0, SRCCOPY));
}

TEST(Clipping, OverlappingCopyWithinOneBitmapReadsTheOriginalPixels) {
    constexpr int n = 12;
    Canvas c(n, n);
    c.scatter(3, {RGB(1, 0, 0), RGB(0, 2, 0), RGB(0, 0, 3), RGB(4, 4, 4)}, n, n);
    Canvas copy(n, n);
    BitBlt(copy.dc(), 0, 0, n, n, c.dc(), 0, 0, SRCCOPY);
    // The shifts move the picture down, up, left and right, so no single copying order suits them
    // all. For {1, 1}, copying from the top left would overwrite (1, 1) before it is read for (2,
    // 2).
    for (const POINT shift : {POINT{1, 1}, POINT{-2, 1}, POINT{3, -1}, POINT{0, -3}}) {
        BitBlt(c.dc(), shift.x, shift.y, n, n, c.dc(), 0, 0, SRCCOPY);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const int ox = x - shift.x, oy = y - shift.y;
                // Pixels whose source falls outside the bitmap have no expected value here and are
                // not compared.
                if (ox >= 0 && ox < n && oy >= 0 && oy < n) {
                    ASSERT_EQ(c.at(x, y), copy.at(ox, oy)) << shift.x << "," << shift.y;
                }
            }
        // The next shift starts from the picture as it is now, so the reference has to follow it.
        BitBlt(copy.dc(), 0, 0, n, n, c.dc(), 0, 0, SRCCOPY);
    }
}

TEST(Stretch, DoublesAndMirrors) {
    Canvas src(3, 2);
    const COLORREF px[2][3] = {{RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0)},
                               {RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(src.dc(), x, y, px[y][x]);
    Canvas big(6, 4);
    SetStretchBltMode(big.dc(), COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(big.dc(), 0, 0, 6, 4, src.dc(), 0, 0, 3, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(big.at(x, y), px[y / 2][x / 2]) << x << "," << y;

    Canvas mirrored(3, 2);
    // A negative width runs leftwards from x = 2: source column 0 lands on 2 and source column 2
    // on 0.
    ASSERT_TRUE(StretchBlt(mirrored.dc(), 2, 0, -3, 2, src.dc(), 0, 0, 3, 2, SRCCOPY));
    for (int x = 0; x < 3; ++x) EXPECT_EQ(mirrored.at(x, 0), px[0][2 - x]);
}

TEST(Stretch, SourceOutsideItsBitmapLeavesTheDestination) {
    Canvas src(2, 2);
    src.fill(RGB(9, 9, 9));
    Canvas dst(8, 2);
    dst.fill(RGB(1, 1, 1));
    // Source columns -2..1 stretched over 8 columns: only the last four see real pixels.
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 2, src.dc(), -2, 0, 4, 2, SRCCOPY));
    // Destination x reads source column x / 2 - 2, so x = 3 reads -1 and x = 4 reads 0.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.at(x, 0), x >= 4 ? RGB(9, 9, 9) : RGB(1, 1, 1)) << x;
}

TEST(DibSections, RowOrderStrideAndColourTable) {
    void* memory = nullptr;
    const std::vector<RGBQUAD> grey = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{10, 20, 30, 0},
                                       RGBQUAD{255, 255, 255, 0}};
    Canvas bottom_up = Canvas::dib(10, 3, 8, grey, false, &memory);
    ASSERT_NE(memory, nullptr);
    // Stride 12 (10 rounded up to 4); the first row in memory is the bottom of the picture.
    auto* bytes = static_cast<std::uint8_t*>(memory);
    bytes[0] = 1;
    // The third row in memory is the top of the picture, so byte 33 is pixel (9, 0).
    bytes[2 * 12 + 9] = 2;
    EXPECT_EQ(bottom_up.at(0, 2), RGB(30, 20, 10));
    EXPECT_EQ(bottom_up.at(9, 0), RGB(255, 255, 255));

    DIBSECTION ds{};
    ASSERT_EQ(GetObjectA(bottom_up.bitmap(), sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(ds.dsBm.bmBits, memory);
    EXPECT_EQ(ds.dsBmih.biHeight, 3);

    Canvas top_down = Canvas::dib(3, 2, 24, {}, true, &memory);
    // The call above replaced memory, so bytes must be fetched again; the old pointer belongs to
    // bottom_up.
    bytes = static_cast<std::uint8_t*>(memory);
    bytes[0] = 0x11; // blue of (0, 0): the first row in memory is the top
    bytes[1] = 0x22;
    bytes[2] = 0x33;
    EXPECT_EQ(top_down.at(0, 0), RGB(0x33, 0x22, 0x11));

    // Colours written into an 8-bit section land on the nearest entry; SetDIBColorTable
    // changes what the indexes mean.
    SetPixel(bottom_up.dc(), 5, 1, RGB(12, 19, 33));
    // By squared distance the colour is 854 away from entry 1 and 1594 from black, so index 1 is
    // stored.
    EXPECT_EQ(bottom_up.at(5, 1), RGB(30, 20, 10));
    const RGBQUAD red{0, 0, 255, 0};
    // The pixel holds index 1, so replacing that entry changes its colour without drawing again.
    EXPECT_EQ(SetDIBColorTable(bottom_up.dc(), 1, 1, &red), 1u);
    EXPECT_EQ(bottom_up.at(5, 1), RGB(255, 0, 0));
    RGBQUAD back[3]{};
    EXPECT_EQ(GetDIBColorTable(bottom_up.dc(), 0, 3, back), 3u);
    EXPECT_EQ(back[1].rgbRed, 255);
}

TEST(DibSections, RejectsLayoutsItCannotHold) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
    // Starts as a non-null value, so the check below proves that a failed call clears it.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    // The depth is now an accepted one, which leaves the zero width as the reason for the refusal.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(PatBlt, TilesAMonoPatternFromTheBrushOrigin) {
    std::uint8_t rows[16] = {};
    for (int y = 0; y < 8; ++y) rows[2 * y] = 0x80; // only column 0 of the tile is white
    HBITMAP tile = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(tile);
    Canvas c(16, 2);
    SetTextColor(c.dc(), RGB(0, 0, 0));
    SetBkColor(c.dc(), RGB(0, 255, 0));
    // Moves column 0 of the tile to x = 3, so the set column shows at 3 and 11, in the background
    // colour because its bits are 1.
    SetBrushOrgEx(c.dc(), 3, 0, nullptr);
    HGDIOBJ old = SelectObject(c.dc(), brush);
    ASSERT_TRUE(PatBlt(c.dc(), 0, 0, 16, 2, PATCOPY));
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(c.at(x, 1), x % 8 == 3 ? RGB(0, 255, 0) : RGB(0, 0, 0)) << x;
    // SRCCOPY needs a source bitmap, which PatBlt does not have.
    EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 1, 1, SRCCOPY));
    SelectObject(c.dc(), old);
    DeleteObject(brush);
    DeleteObject(tile);
}

} // namespace
