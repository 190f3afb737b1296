// CStatic: the STATIC control.
#pragma once

#include <platform/afx/CWnd.h>
#include <platform/win32/controls.h>

class CStatic : public CWnd {
public:
    CStatic() = default;

    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    using CWnd::Create;

    // Each returns the previous image.
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};
