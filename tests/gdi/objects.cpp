// GDI objects and DCs: selection, deletion, stale handles, stock objects, descriptions.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"

namespace {

using gdi_test::Canvas;

// Calls the GDI functions directly and reads the outcome back through return values, object
// descriptions, handle types and pixels. Objects are created, selected into a memory DC or a
// Canvas, selected out again and then deleted; that order matters, because a selected object does
// not go away at once. Several tests go on using a handle after its deletion, where the calls have
// to answer with null, zero, FALSE or CLR_INVALID.
TEST(MemoryDc, StartsWithTheDefaultsAndAOneByOneMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm),
              static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    // Compatible with a fresh memory DC means monochrome; with the screen, 32 bits.
    HBITMAP mono = CreateCompatibleBitmap(dc, 20, 3);
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 20, 3);
    ASSERT_EQ(GetObjectA(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // 20 one-bit pixels fill 3 bytes, and rounding up to a 16-bit boundary gives 4.
    EXPECT_EQ(bm.bmWidthBytes, 4); // word-aligned rows
    // The bits pointer is for DIB sections; an ordinary bitmap reports null.
    EXPECT_EQ(bm.bmBits, nullptr);
    // Four LONGs, two WORDs and a 32-bit pointer make 16 + 4 + 4 = 24 bytes. With 64-bit pointers
    // the structure is larger, so the call has to accept the shorter size and return it.
    ASSERT_EQ(GetObjectA(colour, 24, &bm), 24); // the size a 32-bit program passes
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmWidthBytes, 80);
    EXPECT_EQ(bm.bmPlanes, 1);

    // Once a colour bitmap is selected, compatible bitmaps are colour too.
    HGDIOBJ old = SelectObject(dc, colour);
    HBITMAP second = CreateCompatibleBitmap(dc, 2, 2);
    GetObjectA(second, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // A zero width or height gives a 1 x 1 monochrome bitmap, even though the DC now holds a
    // colour one.
    HBITMAP tiny = CreateCompatibleBitmap(dc, 0, 5);
    GetObjectA(tiny, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    // The colour bitmap has to leave the DC first, or its DeleteObject below would return FALSE.
    SelectObject(dc, old);
    for (HBITMAP b : {mono, colour, second, tiny}) EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(Selection, ReturnsThePreviousObjectAndRefusesABitmapInTwoDcs) {
    Canvas a(4, 4);
    HDC other = CreateCompatibleDC(a.dc());
    // The bitmap is still selected in the canvas's own DC, so the second DC gets null and keeps
    // what it had.
    EXPECT_EQ(SelectObject(other, a.bitmap()), nullptr);

    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(a.dc(), red), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(a.dc(), pen), GetStockObject(BLACK_PEN));
    // Selecting the stock brush hands back the red one and frees it from the DC. The next line
    // does the same for the pen, so both can be deleted for good.
    EXPECT_EQ(SelectObject(a.dc(), GetStockObject(NULL_BRUSH)), red);
    EXPECT_EQ(SelectObject(a.dc(), GetStockObject(BLACK_PEN)), pen);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(pen));
    DeleteDC(other);
}

TEST(Deletion, ASelectedObjectIsNotDeleted) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    SelectObject(dc, bitmap);
    // Deleting a selected bitmap is refused outright: the handle stays valid and the DC can still
    // draw on it. The brush below follows a different rule, where the call succeeds but takes
    // effect later.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_TRUE(SetPixel(dc, 1, 1, RGB(5, 6, 7)) != CLR_INVALID);

    // A selected brush outlives DeleteObject until its DC lets it go.
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    SelectObject(dc, brush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    RECT r{0, 0, 1, 1};
    // PATCOPY paints with the selected brush, so the pixel read next shows that the brush still
    // works while its deletion is pending.
    EXPECT_TRUE(PatBlt(dc, 0, 0, 1, 1, PATCOPY));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(9, 9, 9));
    // Selecting another brush completes the pending deletion, so the old handle is dead without a
    // second DeleteObject.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(FillRect(dc, &r, brush), 0);

    // DeleteDC leaves the objects it held.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Deletion, StockObjectsSurviveDeleteObject) {
    for (int index :
         {WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, nullptr) << index;
        // The call reports success but changes nothing: the same index still gives the same live
        // handle.
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetStockObject(index), stock);
        EXPECT_NE(GetObjectType(stock), 0u);
    }
    // Index 9 is a gap in the stock object numbers, and -1 lies below their range.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(StaleHandles, FailCleanly) {
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteObject(bitmap));
    ASSERT_TRUE(DeleteDC(dc));
    // A value that no create call returned, tested beside a handle that was once valid and a null
    // one.
    HBITMAP made_up = reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(0x12345672));

    for (HGDIOBJ bad : {static_cast<HGDIOBJ>(bitmap), static_cast<HGDIOBJ>(made_up),
                        static_cast<HGDIOBJ>(nullptr)}) {
        BITMAP bm{};
        // Cleared first, so the error code read below has to come from this round's GetObjectA.
        SetLastError(0);
        EXPECT_EQ(GetObjectA(bad, sizeof bm, &bm), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(DeleteObject(bad));
        EXPECT_EQ(GetObjectType(bad), 0u);
    }
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    // BLACKNESS needs no source, so the null source is not what makes this fail; the deleted
    // destination is.
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    Canvas live(2, 2);
    // Here the destination is live and the source is the deleted DC.
    EXPECT_FALSE(BitBlt(live.dc(), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(SelectObject(live.dc(), bitmap), nullptr);
    // A DC is not a GDI object, nor is a brush a DC.
    EXPECT_FALSE(DeleteObject(live.dc()));
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(GetStockObject(WHITE_BRUSH))));
    // Source-using codes need a source.
    EXPECT_FALSE(BitBlt(live.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(Descriptions, PensBrushesAndFontsDescribeThemselves) {
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    // LOGPEN keeps its width in the x member of a POINT.
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));

    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGBRUSH lb{};
    ASSERT_GT(GetObjectA(brush, sizeof lb, &lb), 0);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(4, 5, 6));

    HFONT font =
        CreateFontA(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    // The sign has to survive: a negative height asks for a character height, a positive one for a
    // cell height.
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");
    // With a null buffer the call returns the size it would need.
    EXPECT_EQ(GetObjectA(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));

    ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf),
              static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");

    for (HGDIOBJ o :
         {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font)})
        EXPECT_TRUE(DeleteObject(o));
}

TEST(Bitmaps, CreateBitmapReadsWordAlignedRows) {
    // 3x2 monochrome: rows of one data byte and one padding byte.
    const std::uint8_t mono_bits[] = {0xA0, 0x00, 0x40, 0x00};
    Canvas mono(CreateBitmap(3, 2, 1, 1, mono_bits));
    // 0xA0 is 1010 0000 in binary. The highest bit is the leftmost pixel and a set bit is white,
    // which gives white, black, white.
    EXPECT_EQ(mono.at(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mono.at(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(mono.at(2, 0), RGB(255, 255, 255));
    // 0x40 sets the second pixel of the second row. With rows of one byte this row would come from
    // the padding byte 0x00 and the pixel would be black.
    EXPECT_EQ(mono.at(1, 1), RGB(255, 255, 255));

    const std::uint32_t colour_bits[] = {0x00112233, 0x00445566};
    Canvas colour(CreateBitmap(1, 2, 1, 32, colour_bits));
    EXPECT_EQ(colour.at(0, 0), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(colour.at(0, 1), RGB(0x44, 0x55, 0x66));
    std::uint32_t back[2] = {};
    EXPECT_EQ(GetBitmapBits(colour.bitmap(), sizeof back, back), static_cast<LONG>(sizeof back));
    // The second word is the second row, so rows come back from the top down, as they went in.
    EXPECT_EQ(back[1], 0x00445566u);

    EXPECT_EQ(CreateBitmap(-1, 2, 1, 1, nullptr), nullptr);
    // A bitmap with two planes is refused, as is the negative width above.
    EXPECT_EQ(CreateBitmap(2, 2, 2, 1, nullptr), nullptr);
}

TEST(DeviceCaps, DescribeTheDisplay) {
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(GetObjectType(screen), static_cast<DWORD>(OBJ_DC));
    ReleaseDC(nullptr, screen);
    // The first release ended this DC, so a second one returns 0.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
    // A memory DC is not released but deleted: ReleaseDC returns 0 for it and DeleteDC has to free
    // it.
    EXPECT_EQ(ReleaseDC(nullptr, memory), 0);
    DeleteDC(memory);
}

TEST(SaveDc, RestoresAttributesAndObjects) {
    Canvas c(2, 2);
    const int saved = SaveDC(c.dc());
    // SaveDC returns the depth of the save stack, so the first save gives 1.
    ASSERT_EQ(saved, 1);
    SetTextColor(c.dc(), RGB(1, 1, 1));
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    IntersectClipRect(c.dc(), 0, 0, 1, 1);
    // The clip now covers pixel (0, 0) alone, since its right and bottom edges are exclusive.
    EXPECT_EQ(GetPixel(c.dc(), 1, 1), CLR_INVALID);
    // A negative number counts back from the latest save, so -1 means the one just made.
    EXPECT_TRUE(RestoreDC(c.dc(), -1));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_NE(GetPixel(c.dc(), 1, 1), CLR_INVALID);
    // The restore above took level 1 off the stack, so there is nothing left to restore.
    EXPECT_FALSE(RestoreDC(c.dc(), 1));
}

} // namespace
