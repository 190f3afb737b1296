// CDC.
#include <algorithm>
#include <memory>

#include <platform/afx/CDC.h>

#include "afx/gdi_handle_maps.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "gdi/paint.h"

// Deletes the DC still held. Wrappers that must not do so have their handle cleared before they
// are destroyed.
CDC::~CDC() {
    if (m_hDC) ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hdc) {
    // A null handle gives null. The factory runs only if neither a permanent wrapper nor one of
    // this thread's temporaries exists for the handle.
    return platform::afx::find_or_make(hdc, []() { return std::make_unique<CDC>(); });
}

void PASCAL CDC::DeleteTempMap() { platform::afx::free_temporary_dcs(); }

// Takes ownership of the DC. Null is refused without touching the DC already held, so the result
// of a failed creation call can be passed straight in.
BOOL CDC::Attach(HDC hdc) {
    if (!hdc) return FALSE;
    // A DC held from before is deleted, not merely let go.
    if (m_hDC) ::DeleteDC(Detach());
    m_hDC = m_hAttribDC = hdc;
    platform::afx::add_permanent(hdc, this);
    return TRUE;
}

// Hands ownership to the caller. The map entry goes first, so FromHandle no longer finds this
// object for the handle.
HDC CDC::Detach() {
    HDC hdc = m_hDC;
    if (hdc) platform::afx::remove_permanent(hdc, this);
    m_hDC = m_hAttribDC = nullptr;
    return hdc;
}

// A null argument asks for a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Detach runs before the system call, so the map does not keep an entry for a deleted handle
    // that the system may hand out again.
    return ::DeleteDC(Detach());
}

// Returns the wrapper of the object that was selected before, for the caller to select back later.
// It may be a temporary, valid only until this thread's temporaries are freed; keep the handle,
// not the pointer, for longer use. Null selects nothing and returns null.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (!object) return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

CPen* CDC::SelectObject(CPen* pen) {
    return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject)))
               : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject)))
                 : nullptr;
}

CFont* CDC::SelectObject(CFont* font) {
    return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject)))
                : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return bitmap
               ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)))
               : nullptr;
}

// The stock object stays the system's: it is selected by handle and no wrapper is attached to it.
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPoint CDC::SetBrushOrg(int x, int y) {
    // Starts at zero, so a failed call returns (0, 0); the origin and position methods below do
    // the same.
    POINT previous{};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    POINT previous{};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    POINT previous{};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
    return previous;
}

CPoint CDC::GetViewportOrg() const {
    POINT origin{};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::MoveTo(int x, int y) {
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetCurrentPosition() const {
    POINT position{};
    ::GetCurrentPositionEx(m_hDC, &position);
    return position;
}

// Turns edges into extents: left 10 and right 50 become x 10 and cx 40.
void CDC::FillSolidRect(LPCRECT r, COLORREF colour) {
    FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, colour);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    // As the class library does it: the background colour is the fill colour, and a negative
    // extent counts back from x or y.
    ::SetBkColor(m_hDC, colour);
    // Puts the edges in order: x 50 with cx -1 gives left 49 and right 50, the one column before
    // x.
    const RECT r{std::min(x, x + cx), std::min(y, y + cy), std::max(x, x + cx),
                 std::max(y, y + cy)};
    // The lock is taken before the lookup and held through the fill. A handle that yields no DC
    // draws nothing.
    auto lock = platform::gdi::lock_drawing();
    if (auto dc = platform::gdi::dc_from(m_hDC)) platform::gdi::fill_rect(*dc, r, colour);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF top_left, COLORREF bottom_right) {
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, top_left, bottom_right);
}

// Draws a frame one pixel wide, inside the rectangle. With x 0, y 0 and both extents 10, the top
// and left lines cover 0 to 8, while the right and bottom lines fill column 9 and row 9 in full,
// so the top right and bottom left corners take the second colour. The background colour is left
// at bottom_right, as each fill sets it.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF top_left, COLORREF bottom_right) {
    FillSolidRect(x, y, cx - 1, 1, top_left);
    FillSolidRect(x, y, 1, cy - 1, top_left);
    FillSolidRect(x + cx, y, -1, cy, bottom_right);
    FillSolidRect(x, y + cy, cx, -1, bottom_right);
}

CSize CDC::GetTextExtent(LPCTSTR text, int length) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(m_hDC, text, length, &size);
    return size;
}

// The image type is ORed into the flags, so callers pass only state bits; a type bit of their own
// would combine into a different type. The other overloads work the same way.
BOOL CDC::DrawState(CPoint p, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush) {
    return ::DrawStateA(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, p.x, p.y,
                        size.cx, size.cy, flags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint p, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush) {
    return DrawState(p, size, static_cast<HBITMAP>(bitmap->GetSafeHandle()), flags,
                     brush ? static_cast<HBRUSH>(brush->GetSafeHandle()) : nullptr);
}

BOOL CDC::DrawState(CPoint p, CSize size, HICON icon, UINT flags, HBRUSH brush) {
    return ::DrawStateA(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, p.x, p.y, size.cx,
                        size.cy, flags | DST_ICON);
}

BOOL CDC::DrawState(CPoint p, CSize size, HICON icon, UINT flags, CBrush* brush) {
    return DrawState(p, size, icon, flags,
                     brush ? static_cast<HBRUSH>(brush->GetSafeHandle()) : nullptr);
}

BOOL CDC::DrawState(CPoint p, CSize size, LPCTSTR text, UINT flags, BOOL prefix_text, int length,
                    HBRUSH brush) {
    // The text travels as the data pointer and its length as the extra parameter; a length of 0
    // means the string ends at its null.
    return ::DrawStateA(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(text),
                        static_cast<WPARAM>(length), p.x, p.y, size.cx, size.cy,
                        flags | (prefix_text ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint p, CSize size, LPCTSTR text, UINT flags, BOOL prefix_text, int length,
                    CBrush* brush) {
    return DrawState(p, size, text, flags, prefix_text, length,
                     brush ? static_cast<HBRUSH>(brush->GetSafeHandle()) : nullptr);
}
