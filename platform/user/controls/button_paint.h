// Drawing a BUTTON in the classic look into a DC, apart from the window, so that a paint, an
// immediate redraw after a state change and a print all draw the same.
#pragma once

#include <string>

#include <platform/win32/types.h>

namespace platform::user {

struct ButtonLook {
    DWORD style = 0;
    UINT state = 0; // BM_GETSTATE bits: check state, BST_PUSHED, BST_FOCUS
    bool enabled = true;
    std::string text;
    HFONT font = nullptr;   // null: the DC's own font
    HANDLE image = nullptr; // shown instead of the text with BS_ICON or BS_BITMAP
    UINT image_kind = 0;    // IMAGE_ICON or IMAGE_BITMAP
};

// Push buttons draw in the system colours. Check boxes, radio buttons and group boxes first
// fill with `background` (the brush the parent chose; null fills nothing) and write their
// text in the DC's text colour. Owner-drawn buttons draw nothing here. The DC's state is
// left as it was.
void paint_button(HDC dc, const RECT& client, const ButtonLook& look, HBRUSH background);

} // namespace platform::user
