// CDC: the class library's device context. An object made by CreateCompatibleDC (or Attach)
// owns its DC and deletes it when destroyed. FromHandle gives the thread's permanent wrapper
// of a DC, or a temporary one that owns nothing and lives until the thread's next idle time
// (DeleteTempMap). Window DCs (CClientDC, CPaintDC) derive from it.
#pragma once

#include <platform/win32.h>
#include <platform/afx/CBitmap.h>
#include <platform/afx/CBrush.h>
#include <platform/afx/CFont.h>
#include <platform/afx/CGdiObject.h>
#include <platform/afx/CObject.h>
#include <platform/afx/CPen.h>
#include <platform/afx/CPoint.h>
#include <platform/afx/CRect.h>
#include <platform/afx/CSize.h>
#include <platform/afx/CString.h>

// Exposes GDI drawing, state and text calls as members that mostly forward to the global function
// on m_hDC, so results and failures are GDI's own. Overloads taking a POINT, RECT or CString
// unpack it and call the plain version. Wrapper arguments such as CBrush and CDC are reduced to
// their handles first. Colours, modes, clipping and selected objects live in the DC rather than in
// this object, so they affect later calls through any wrapper of the same DC.
class CDC : public CObject {
public:
    CDC() = default;
    ~CDC() override;

    HDC m_hDC = nullptr;
    // The inline members use m_hDC alone, the getters included, so a different handle here does
    // not affect them.
    HDC m_hAttribDC = nullptr;

    // Lends the handle to GDI functions; ownership stays as it was.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    static CDC* PASCAL FromHandle(HDC hdc);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HDC hdc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // Returns the saved level for RestoreDC, or 0 on failure. Restoring an older level drops the
    // newer ones too: after saving levels 1 and 2, RestoreDC(1) discards both.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // Selection returns the previous object's wrapper (a temporary one if it has no other).
    CGdiObject* SelectObject(CGdiObject* object);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Works on raw handles and makes no wrapper. Keep the returned handle and select it back
    // before deleting the new object, which must not be deleted while selected.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;

    // GDI copies the region, so the caller still owns it. A null region removes the clipping.
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }
    // Can only shrink the clip region. To widen it again, restore a saved DC or select another
    // region.
    int IntersectClipRect(int l, int t, int r, int b) {
        return ::IntersectClipRect(m_hDC, l, t, r, b);
    }
    // The rectangle is dereferenced here, so it must not be null.
    int IntersectClipRect(LPCRECT r) {
        return IntersectClipRect(r->left, r->top, r->right, r->bottom);
    }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(LPCRECT r) const { return ::RectVisible(m_hDC, r); }

    // CLR_INVALID when the point lies outside the clip region.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
    COLORREF SetPixel(POINT p, COLORREF colour) { return SetPixel(p.x, p.y, colour); }
    // Reports only success, where SetPixel returns the colour actually set.
    BOOL SetPixelV(int x, int y, COLORREF colour) { return ::SetPixelV(m_hDC, x, y, colour); }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    // Stops short of the end point but makes it the current position: with a one-pixel pen, from
    // (0,0) to (5,0) it draws x 0 to 4, and the next LineTo starts at 5.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    // Neither uses nor moves the current position.
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    // Outlined with the selected pen and filled with the selected brush. The right and bottom
    // edges are excluded, so 0,0,10,10 covers pixels 0 to 9.
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }

    // The brush is used without being selected into the DC. It is dereferenced, so it must not be
    // null.
    void FillRect(LPCRECT r, CBrush* brush) {
        ::FillRect(m_hDC, r, static_cast<HBRUSH>(brush->GetSafeHandle()));
    }
    void FrameRect(LPCRECT r, CBrush* brush) {
        ::FrameRect(m_hDC, r, static_cast<HBRUSH>(brush->GetSafeHandle()));
    }
    // Inverting the same rectangle twice restores the pixels.
    void InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }
    // Both leave the DC's background colour set to the (last) colour they drew with.
    void FillSolidRect(LPCRECT r, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void Draw3dRect(LPCRECT r, COLORREF top_left, COLORREF bottom_right);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF top_left, COLORREF bottom_right);
    // Drawn by XOR, so a second call with the same rectangle erases it; keep the calls paired.
    void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
    // The rectangle is writable because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
    BOOL DrawFrameControl(LPRECT r, UINT type, UINT state) {
        return ::DrawFrameControl(m_hDC, r, type, state);
    }

    // src may be null for raster operations that read no source, such as BLACKNESS or PATCOPY.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int src_x, int src_y, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, src_x, src_y, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int src_x, int src_y,
                    int src_width, int src_height, DWORD rop) {
        // The stretch mode of this DC, the destination, decides how pixels are merged or dropped
        // when shrinking.
        return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, src_x, src_y,
                            src_width, src_height, rop);
    }
    // Combines the selected brush with the destination; no source DC takes part.
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) {
        return ::PatBlt(m_hDC, x, y, width, height, rop);
    }

    // length counts bytes, not characters: the text is UTF-8, so an accented letter of two bytes
    // counts as 2.
    BOOL TextOut(int x, int y, LPCTSTR text, int length) {
        return ::TextOutA(m_hDC, x, y, text, length);
    }
    BOOL TextOut(int x, int y, const CString& text) {
        return TextOut(x, y, text, text.GetLength());
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCTSTR text, UINT length,
                    const INT* dx) {
        // dx, when given, holds one advance per byte of text, so it needs length entries even
        // where several bytes form one character.
        return ::ExtTextOutA(m_hDC, x, y, options, r, text, length, dx);
    }
    int DrawText(LPCTSTR text, int length, LPRECT r, UINT format) {
        // A length of -1 means the text ends at its null. With DT_CALCRECT nothing is drawn and r
        // receives the measured size, which is why it is writable.
        return ::DrawTextA(m_hDC, text, length, r, format);
    }
    int DrawText(const CString& text, LPRECT r, UINT format) {
        return DrawText(text, text.GetLength(), r, format);
    }
    CSize GetTextExtent(LPCTSTR text, int length) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }

    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
    BOOL DrawState(CPoint p, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint p, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
    BOOL DrawState(CPoint p, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr);
    // brush has no default here: with one, a call that leaves out the brush would be ambiguous
    // with the HBRUSH overload above.
    BOOL DrawState(CPoint p, CSize size, HICON icon, UINT flags, CBrush* brush);
    BOOL DrawState(CPoint p, CSize size, LPCTSTR text, UINT flags, BOOL prefix_text = TRUE,
                   int length = 0, HBRUSH brush = nullptr);
    // The defaults are left out for the same reason, so short calls resolve to the HBRUSH version.
    BOOL DrawState(CPoint p, CSize size, LPCTSTR text, UINT flags, BOOL prefix_text, int length,
                   CBrush* brush);
};
