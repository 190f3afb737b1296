// The tip a tooltip control shows: its size for a text and how it is drawn.
#pragma once

#include <string>

#include <platform/win32/types.h>

namespace platform::user {

struct TipLook {
    std::string text;
    HFONT font = nullptr;   // null: the menu and status font
    COLORREF background = 0;
    COLORREF text_colour = 0;
    int max_width = -1;     // TTM_SETMAXTIPWIDTH; -1: one line however long
    bool balloon = false;   // TTS_BALLOON
    bool no_prefix = false; // TTS_NOPREFIX: '&' is shown, not dropped
};

// The size of the window that shows the text, frame and margins included.
SIZE tip_size(const TipLook& look);
void paint_tip(HDC dc, SIZE size, const TipLook& look);

} // namespace platform::user
