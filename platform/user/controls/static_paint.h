// Drawing a STATIC control of each kind into a DC, apart from the window so that it can be
// drawn anywhere (a paint, a print, a test's memory DC).
#pragma once

#include <string>

#include <platform/win32/types.h>

namespace platform::user {

struct StaticLook {
    DWORD style = 0;
    bool enabled = true;
    std::string text;
    HFONT font = nullptr;     // null: the DC's own font
    HICON icon = nullptr;     // SS_ICON
    HBITMAP bitmap = nullptr; // SS_BITMAP
};

// Text, icon and bitmap kinds fill `client` with `background` first (the brush the parent
// chose through WM_CTLCOLORSTATIC; null fills nothing) and draw with the DC's text colour, background
// colour and mode. Frames and rectangles use the system colours and ignore it.
void paint_static(HDC dc, const RECT& client, const StaticLook& look, HBRUSH background);

// True for the kinds that take their colours from the parent.
bool static_uses_parent_colours(DWORD style);

} // namespace platform::user
