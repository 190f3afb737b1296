/*
 * Paints the whole button from its item state in layers, face, edge, caption and focus mark, so
 * the fill has to come first or it would cover the rest.
 */
#include "owner_drawn_button.h"

void COwnerDrawnButton::DrawItem(LPDRAWITEMSTRUCT item) {
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    RECT rect = item->rcItem;
    const HBRUSH brush = ::CreateSolidBrush(pressed ? kPressedColour : kUpColour);
    ::FillRect(item->hDC, &rect, brush);
    ::DeleteObject(brush);
    ::DrawEdge(item->hDC, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    char text[64] = {};
    ::GetWindowTextA(item->hwndItem, text, sizeof text);
    ::SetBkMode(item->hDC, TRANSPARENT);
    ::SetTextColor(item->hDC, pressed ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // Shifts only the caption, down and right; the focus rectangle starts afresh from rcItem.
    if (pressed) ::OffsetRect(&rect, 1, 1);
    ::DrawTextA(item->hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    if (item->itemState & ODS_FOCUS) {
        RECT focus = item->rcItem;
        ::InflateRect(&focus, -4, -4);
        ::DrawFocusRect(item->hDC, &focus);
    }
}
