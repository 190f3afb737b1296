// What a message box holds and where it goes: the buttons of each type, and the layout of
// icon, text and buttons in pixels.
#pragma once

#include <span>
#include <vector>

#include <platform/win32/types.h>

namespace platform::user::msgbox {

struct ButtonSpec {
    int id;
    const char* text;
};

// The buttons of a box type (type & MB_TYPEMASK), left to right; empty for an unknown type.
std::span<const ButtonSpec> buttons_of(UINT type);

// The answer of Escape and of the close box: IDCANCEL where there is a Cancel button, IDOK
// for a lone OK, 0 where neither exists (the box cannot be dismissed that way).
int cancel_answer(UINT type);

// Sizes in pixels, the classic look at 96 DPI.
struct Metrics {
    static constexpr int edge = 12;         // around the contents
    static constexpr int icon = 32;
    static constexpr int icon_gap = 12;     // icon to text
    static constexpr int button_gap = 12;   // text to buttons
    static constexpr int button_width = 75;
    static constexpr int button_height = 23;
    static constexpr int button_spacing = 6;
    static constexpr int caption_extra = 30;  // caption text to its close box and frame
};

// The widest the text may be before it wraps: the box stays within 5/8 of the screen.
int text_wrap_width(int screen_width, int frame_width, bool icon);

struct BoxMeasures {
    SIZE text{};           // the text's extent, wrapped at text_wrap_width
    int caption_width = 0; // the caption's extent in the caption font
    int buttons = 1;
    bool icon = false;
    int screen_width = 1024;
    int frame_width = 0;   // what the frame adds to the client width
};

struct BoxLayout {
    SIZE client{};
    RECT icon{};  // empty without an icon
    RECT text{};
    std::vector<RECT> buttons;
};

// The text (beside the icon, centred on it when shorter) on top, the buttons centred in a row
// below; as wide as the widest of them and the caption needs, up to 5/8 of the screen.
BoxLayout lay_out(const BoxMeasures& measures);

} // namespace platform::user::msgbox
