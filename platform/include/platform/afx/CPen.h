// CPen: a pen wrapper.
#pragma once

#include <platform/afx/CGdiObject.h>

// Creates pens and hands each new handle to Attach, which makes this object its owner. The
// constructor drops CreatePen's result; call CreatePen on a default-constructed object to learn
// whether it worked.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

    static CPen* PASCAL FromHandle(HPEN handle);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int style, int width, COLORREF colour) {
        return Attach(::CreatePen(style, width, colour));
    }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
    int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
};
