// CWindowDC: the DC of a whole window, frame included, for the object's lifetime.
#pragma once

#include <platform/afx/CDC.h>

class CWnd;

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
