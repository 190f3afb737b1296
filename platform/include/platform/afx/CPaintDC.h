// CPaintDC: painting a window's update region inside its WM_PAINT handler (BeginPaint /
// EndPaint). m_ps holds what BeginPaint filled in.
#pragma once

#include <platform/afx/CDC.h>

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};
