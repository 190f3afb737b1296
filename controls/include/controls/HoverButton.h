// The hover button. So far it holds its image transforms: a transparency mask for a bitmap,
// and grey or darker copies of bitmaps and icons. Each returns a new object the caller owns,
// or NULL.
#pragma once

#include <platform/win32.h>

class CHoverButton {
protected:
    // A monochrome mask, 1 where hSource has crTransparent. Turns those pixels of hSource
    // black, ready for painting with the mask (SRCAND) and then the image (SRCPAINT).
    static HBITMAP MakeMaskBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent);
    // Copies that keep crTransparent pixels unchanged, so a mask can be made from them too.
    static HBITMAP MakeGrayBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent);
    static HBITMAP MakeDarkBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent);
    // Copies whose black (transparent) colour pixels stay black.
    static HICON MakeGrayIcon(HICON hIcon);
    static HICON MakeDarkIcon(HICON hIcon);
    // Each channel loses dFactor of itself when 0 < dFactor <= 1; cr unchanged otherwise.
    static COLORREF DarkenColor(COLORREF cr, double dFactor);
};
