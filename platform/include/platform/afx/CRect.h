// CRect: a RECT with the usual geometry. Right and bottom are exclusive, as everywhere in GDI.
#pragma once

#include <algorithm>

#include <platform/win32/types.h>
#include <platform/afx/CPoint.h>
#include <platform/afx/CSize.h>

// Adds geometry to RECT without adding data, so a CRect can stand wherever a RECT pointer is
// wanted. Edges are stored as given, even when left exceeds right; such a rectangle counts as
// empty until NormalizeRect swaps them. Moves go through OffsetRect and size changes through the
// four-argument InflateRect, while the & and | operators rest on IntersectRect and UnionRect.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // Reads through the pointer at once, so r must not be null; CopyRect relies on this
    // constructor too.
    CRect(LPCRECT r) : RECT(*r) {}
    CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    CRect(POINT top_left, POINT bottom_right)
        : RECT{top_left.x, top_left.y, bottom_right.x, bottom_right.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // The division truncates toward zero, so edges 0 and 5 give 2, while -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Gives the object's own address, so a callee that fills the RECT writes straight into this
    // object.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Inverted edges count as empty too. {5, 5, 5, 5} is empty but not null, since IsRectNull
    // wants four zeros.
    BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    BOOL EqualRect(LPCRECT r) const {
        return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT r) { *this = CRect(r); }

    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
    // Positive amounts move each edge outward and negative ones inward. Nothing is clamped:
    // deflating a width of 10 by 6 per side leaves left 2 past right, which IsRectEmpty reports as
    // empty.
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(LPCRECT r) { InflateRect(-r->left, -r->top, -r->right, -r->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Keeps the size, because the distance from the old corner is worked out first and then
    // applied to both corners.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }

    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    // Both return whether the result is not empty; an empty result is all zero.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) {
        // The result is built in a local before the assignment, so a or b may be this object, as
        // in operator&=. Spans 0..10 and 10..20 give left = right = 10, so rectangles that only
        // touch do not intersect.
        const CRect r(std::max(a->left, b->left), std::max(a->top, b->top),
                      std::min(a->right, b->right), std::min(a->bottom, b->bottom));
        *this = r.IsRectEmpty() ? CRect() : r;
        return !IsRectEmpty();
    }
    BOOL UnionRect(LPCRECT a, LPCRECT b) {
        const CRect ra(a), rb(b);
        // An empty operand is ignored rather than stretching the result: {0, 0, 10, 10} joined
        // with {50, 50, 50, 60} stays {0, 0, 10, 10}.
        if (ra.IsRectEmpty())
            *this = rb.IsRectEmpty() ? CRect() : rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            *this = CRect(std::min(a->left, b->left), std::min(a->top, b->top),
                          std::max(a->right, b->right), std::max(a->bottom, b->bottom));
        return !IsRectEmpty();
    }

    // Compares the four edges exactly, so two empty rectangles at different places are unequal.
    bool operator==(const RECT& r) const { return EqualRect(&r) != FALSE; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
    void operator+=(POINT p) { OffsetRect(p); }
    void operator+=(SIZE s) { OffsetRect(s); }
    void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
    void operator&=(const RECT& r) { IntersectRect(this, &r); }
    void operator|=(const RECT& r) { UnionRect(this, &r); }
    CRect operator+(POINT p) const {
        CRect r(*this);
        r.OffsetRect(p);
        return r;
    }
    CRect operator-(POINT p) const {
        CRect r(*this);
        r.OffsetRect(-p.x, -p.y);
        return r;
    }
    CRect operator+(SIZE s) const {
        CRect r(*this);
        r.OffsetRect(s);
        return r;
    }
    // A SIZE here is a displacement: the copy moves left and up by it and keeps its width and
    // height.
    CRect operator-(SIZE s) const {
        CRect r(*this);
        r.OffsetRect(-s.cx, -s.cy);
        return r;
    }
    CRect operator&(const RECT& other) const {
        CRect r;
        r.IntersectRect(this, &other);
        return r;
    }
    CRect operator|(const RECT& other) const {
        CRect r;
        r.UnionRect(this, &other);
        return r;
    }
};
