// The class library's GDI wrappers: value types, handle maps, ownership, and the drawing
// helpers MFC adds (Draw3dRect, FillSolidRect).
#include <gtest/gtest.h>

#include <thread>

#include <platform/afx/CDC.h>

#include "canvas.h"

namespace {

// Checks the rectangle, point and size values, then which wrapper a GDI handle maps to and who
// deletes the handle, and last the pixels and state that CDC's drawing members leave. FromHandle
// on a handle without a wrapper makes a temporary one; DeleteTempMap frees it but not the handle,
// and pointers to it are dead from then on. A wrapper that created or attached its handle is
// permanent and deletes the handle when it is destroyed.
TEST(CRectValues, GeometryAndSetOperations) {
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    // The right and bottom edges are outside, so x = 30 misses although the left edge x = 10 hits.
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));
    r.DeflateRect(3, 3);
    EXPECT_EQ(r, CRect(13, 23, 27, 57));
    // Moves the rectangle to (0, 0, 14, 34), which the intersections and unions below start from.
    r.OffsetRect(CSize(-13, -23));
    EXPECT_EQ(r.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(r & CRect(10, 10, 100, 100), CRect(10, 10, 14, 34));
    EXPECT_EQ(r & CRect(50, 50, 60, 60), CRect());
    EXPECT_EQ(r | CRect(50, 50, 60, 60), CRect(0, 0, 60, 60));
    EXPECT_EQ(CRect() | r, r);
    // Left 5 exceeds right 1, so the rectangle counts as empty until NormalizeRect swaps the
    // edges.
    CRect inverted(5, 5, 1, 2);
    EXPECT_TRUE(inverted.IsRectEmpty());
    inverted.NormalizeRect();
    EXPECT_EQ(inverted, CRect(1, 2, 5, 5));
    EXPECT_EQ(CPoint(5, 7) - CPoint(2, 3), CSize(3, 4));
    EXPECT_EQ(CPoint(5, 7) + CSize(1, 1), CPoint(6, 8));
    // A CRect passes where a RECT pointer is wanted.
    gdi_test::Canvas c(4, 4);
    EXPECT_TRUE(
        FillRect(c.dc(), CRect(0, 0, 2, 2), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
}

TEST(CDCMaps, FromHandleGivesTheSameTemporaryUntilIdleAndThePermanentObjectIfAny) {
    HDC hdc = CreateCompatibleDC(nullptr);
    CDC* temporary = CDC::FromHandle(hdc);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CDC::FromHandle(hdc), temporary);
    EXPECT_EQ(temporary->GetSafeHdc(), hdc);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
    CDC::DeleteTempMap();
    // Freeing the temporary did not delete the DC it stood for.
    EXPECT_EQ(GetObjectType(hdc), static_cast<DWORD>(OBJ_MEMDC));

    {
        CDC owner;
        // Hands the DC over to owner, which deletes it at the end of this block.
        ASSERT_TRUE(owner.Attach(hdc));
        EXPECT_EQ(CDC::FromHandle(hdc), &owner);
        // Another thread finds the same permanent object.
        CDC* seen = nullptr;
        // The join comes before seen is read, so the two threads never touch it at once.
        std::thread([&] { seen = CDC::FromHandle(hdc); }).join();
        EXPECT_EQ(seen, &owner);
    }
    // The permanent object deleted its DC when it went.
    EXPECT_EQ(GetObjectType(hdc), 0u);
}

TEST(CGdiObjectMaps, OwnershipAndTypedTemporaries) {
    HBRUSH raw = nullptr;
    {
        CBrush brush(RGB(1, 2, 3));
        // Copies the handle without taking ownership, so the test can ask about it after the brush
        // is gone.
        raw = brush;
        EXPECT_EQ(CGdiObject::FromHandle(raw), &brush);
        LOGBRUSH lb{};
        EXPECT_GT(brush.GetLogBrush(&lb), 0);
        EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    }
    EXPECT_EQ(GetObjectType(raw), 0u);

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    CGdiObject* wrapper = CGdiObject::FromHandle(pen);
    // Even through the base class, FromHandle picks the wrapper type from the kind of object
    // behind the handle.
    EXPECT_NE(dynamic_cast<CPen*>(wrapper), nullptr);
    EXPECT_EQ(CPen::FromHandle(pen), wrapper);
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    // The pen was only ever wrapped by a temporary, so the test still owns it and deletes it.
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(CDCDrawing, SelectObjectReturnsThePreviousWrapper) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    BITMAP bm{};
    old->GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 1); // the default 1x1 bitmap
    EXPECT_EQ(dc.GetCurrentBitmap(), &bitmap);

    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old_pen = dc.SelectObject(&pen);
    EXPECT_EQ(old_pen->m_hObject, GetStockObject(BLACK_PEN));
    dc.MoveTo(0, 0);
    dc.LineTo(3, 0);
    // LineTo leaves out its end point, so x = 2 is the last pixel painted.
    EXPECT_EQ(dc.GetPixel(2, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.SelectObject(old_pen), &pen);
    CGdiObject* stock = dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(stock->m_hObject, GetStockObject(WHITE_BRUSH));
    // Puts the default bitmap back before the locals go: bitmap is destroyed before dc, and a
    // bitmap still selected into a DC cannot be deleted.
    dc.SelectObject(old);
}

TEST(CDCDrawing, Draw3dRectPaintsTheFrameAndLeavesTheBackgroundColour) {
    gdi_test::Canvas c(8, 6);
    c.fill(RGB(9, 9, 9));
    CDC* dc = CDC::FromHandle(c.dc());
    const COLORREF tl = RGB(255, 255, 255), br = RGB(128, 128, 128);
    dc->Draw3dRect(CRect(1, 1, 7, 5), tl, br);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            COLORREF want = RGB(9, 9, 9);
            if (x >= 1 && x < 7 && y >= 1 && y < 5) {
                // Tested first because the bottom and right sides win the shared corners: (6, 1)
                // and (1, 4) have the second colour.
                if (x == 6 || y == 4)
                    want = br;
                else if (x == 1 || y == 1)
                    want = tl;
            }
            EXPECT_EQ(c.at(x, y), want) << x << "," << y;
        }
    // Drawing the frame changes the background colour, and the last side's colour stays set.
    EXPECT_EQ(dc->GetBkColor(), br);
    dc->FillSolidRect(5, 5, -2, -3, RGB(1, 1, 1)); // covers (3..4, 2..4)
    EXPECT_EQ(c.at(3, 2), RGB(1, 1, 1));
    EXPECT_EQ(c.at(4, 4), RGB(1, 1, 1));
    // With a negative width the starting column is excluded, so x = 5 keeps the frame's colour.
    EXPECT_EQ(c.at(5, 4), br);
    CDC::DeleteTempMap();
}

TEST(CDCDrawing, TextMembersGoThroughTheTextCalls) {
    gdi_test::Canvas c(80, 30);
    CDC* dc = CDC::FromHandle(c.dc());
    dc->SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    const CString caption("Open");
    CRect measured(0, 0, 80, 30), direct(0, 0, 80, 30);
    // DT_CALCRECT draws nothing and writes the text's size into the rectangle, so both rectangles
    // start out equal and are compared afterwards.
    const int height = dc->DrawText(caption, measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, DrawTextA(c.dc(), "Open", -1, &direct, DT_CALCRECT | DT_SINGLELINE));
    EXPECT_EQ(measured, direct);
    EXPECT_GT(measured.Width(), 0);
    EXPECT_EQ(dc->GetTextExtent(caption).cx, measured.Width());
    // Selects the stock font back before the temporary wrappers are freed.
    dc->SelectStockObject(SYSTEM_FONT);
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

} // namespace
