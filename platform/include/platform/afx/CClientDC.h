// CClientDC: the client-area DC of a window for the object's lifetime (GetDC / ReleaseDC).
#pragma once

#include <platform/afx/CDC.h>

class CWnd;

class CClientDC : public CDC {
public:
    // A window that gives no DC leaves the object without one; drawing through it then fails
    // as drawing on a null DC does.
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};
