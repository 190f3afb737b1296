/*
 * Holds the button tables of the message box types and the arithmetic that places icon, text and
 * buttons. It works on plain numbers and creates no windows, so the caller measures the texts
 * first. The wrap width is asked for before measuring, and the measured extent then goes into the
 * layout. Both steps use the same 5/8 limit and the same edges, and have to be changed together.
 */
#include "user/msgbox/message_box_layout.h"

#include <algorithm>
#include <array>

#include <platform/win32/dialog.h>

namespace platform::user::msgbox {

namespace {

constexpr ButtonSpec ok{IDOK, "OK"};
constexpr ButtonSpec cancel{IDCANCEL, "Cancel"};
constexpr ButtonSpec abort_{IDABORT, "&Abort"};
constexpr ButtonSpec retry{IDRETRY, "&Retry"};
constexpr ButtonSpec ignore{IDIGNORE, "&Ignore"};
constexpr ButtonSpec yes{IDYES, "&Yes"};
constexpr ButtonSpec no{IDNO, "&No"};
constexpr ButtonSpec try_again{IDTRYAGAIN, "&Try Again"};
constexpr ButtonSpec continue_{IDCONTINUE, "&Continue"};

// Named constants at namespace scope, because the spans handed out point into them and must stay
// good for the life of the process.
constexpr std::array<ButtonSpec, 1> ok_set{ok};
constexpr std::array<ButtonSpec, 2> ok_cancel_set{ok, cancel};
constexpr std::array<ButtonSpec, 3> abort_retry_ignore_set{abort_, retry, ignore};
constexpr std::array<ButtonSpec, 3> yes_no_cancel_set{yes, no, cancel};
constexpr std::array<ButtonSpec, 2> yes_no_set{yes, no};
constexpr std::array<ButtonSpec, 2> retry_cancel_set{retry, cancel};
constexpr std::array<ButtonSpec, 3> cancel_try_continue_set{cancel, try_again, continue_};

// Indexed by MB_OK .. MB_CANCELTRYCONTINUE.
constexpr std::array<std::span<const ButtonSpec>, 7> sets{
    ok_set, ok_cancel_set, abort_retry_ignore_set, yes_no_cancel_set, yes_no_set, retry_cancel_set,
    cancel_try_continue_set};

} // namespace

std::span<const ButtonSpec> buttons_of(UINT type) {
    const UINT index = type & MB_TYPEMASK;
    // The mask lets through values up to 15, so 7 to 15 end up with the empty span.
    return index < sets.size() ? sets[index] : std::span<const ButtonSpec>{};
}

int cancel_answer(UINT type) {
    const std::span<const ButtonSpec> buttons = buttons_of(type);
    if (std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; }))
        return IDCANCEL;
    // Without a Cancel button, only a lone OK gives an answer; an unknown type has no buttons and
    // gives 0.
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

int text_wrap_width(int screen_width, int frame_width, bool icon) {
    // On a 1024 pixel screen with a frame of 6 this is 640 - 6 = 634. Taking off the edges leaves
    // 610 for the text, or 566 beside an icon.
    const int widest_client = screen_width * 5 / 8 - frame_width;
    const int beside_icon = icon ? Metrics::icon + Metrics::icon_gap : 0;
    // Kept at 1 or more, so a very narrow screen does not produce a zero or negative wrap width.
    return std::max(1, widest_client - 2 * Metrics::edge - beside_icon);
}

BoxLayout lay_out(const BoxMeasures& m) {
    using M = Metrics;
    BoxLayout layout;
    const int text_left = M::edge + (m.icon ? M::icon + M::icon_gap : 0);
    const int text_height = static_cast<int>(m.text.cy);
    const int text_top = m.icon && text_height < M::icon ? M::edge + (M::icon - text_height) / 2 : M::edge;
    layout.text = RECT{text_left, text_top, text_left + static_cast<int>(m.text.cx), text_top + text_height};
    if (m.icon) layout.icon = RECT{M::edge, M::edge, M::edge + M::icon, M::edge + M::icon};

    const int buttons = std::max(1, m.buttons);
    // Three buttons take 3 * 75 + 2 * 6 = 237 pixels.
    const int row_width = buttons * M::button_width + (buttons - 1) * M::button_spacing;
    const int widest = m.screen_width * 5 / 8 - m.frame_width;
    const int wanted = std::max({static_cast<int>(layout.text.right) + M::edge, row_width + 2 * M::edge,
                                 m.caption_width + M::caption_extra});
    // The screen limit may cut into the room for a long caption but never into the button row,
    // which keeps its full width and edges even on a small screen.
    const int width = std::min(wanted, std::max(widest, row_width + 2 * M::edge));

    // The buttons go below the lower of text and icon, so short text does not pull them up into
    // the icon.
    const int contents_bottom = std::max(static_cast<int>(layout.text.bottom), m.icon ? M::edge + M::icon : M::edge);
    const int row_top = contents_bottom + M::button_gap;
    // Not negative, because the width is at least the row plus both edges.
    int left = (width - row_width) / 2;
    for (int i = 0; i < buttons; ++i) {
        layout.buttons.push_back(RECT{left, row_top, left + M::button_width, row_top + M::button_height});
        left += M::button_width + M::button_spacing;
    }
    layout.client = SIZE{width, row_top + M::button_height + M::edge};
    return layout;
}

} // namespace platform::user::msgbox
