// A BS_OWNERDRAW button that paints itself: light when up, dark and sunken while pressed.
#pragma once

#include <platform/afx.h>

class COwnerDrawnButton : public CButton {
public:
    static constexpr COLORREF kUpColour = RGB(170, 200, 255);
    static constexpr COLORREF kPressedColour = RGB(20, 60, 160);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
