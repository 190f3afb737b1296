// The message a pane caption sends its parent when clicked: wParam is the caption's HWND.
#pragma once

#define WM_CAPTION_CLICKED 0x8840
