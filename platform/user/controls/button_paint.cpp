#include "user/controls/button_paint.h"

#include <array>

#include <platform/win32/button.h>
#include <platform/win32/gdi.h>
#include <platform/win32/text.h>

#include "user/controls/button_kind.h"
#include "user/controls/button_label.h"
#include "user/geometry/rects.h"

namespace platform::user {

namespace {

constexpr int check_side = 13;      // the classic check box and radio button
constexpr int check_text_gap = 4;   // between the box and the text
constexpr int group_text_indent = 8; // of a group box's caption from its frame's ends
constexpr POINT pressed_shift{1, 1};

RECT inset(const RECT& r, LONG by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

UINT check_state(const ButtonLook& look) { return look.state & 0x3; }

void focus_around(HDC dc, const RECT& label, const RECT& client) {
    if (is_empty(label)) return;
    const RECT frame = intersection(RECT{label.left - 1, label.top - 1, label.right + 1, label.bottom + 1}, client);
    if (!is_empty(frame)) DrawFocusRect(dc, &frame);
}

// The raised face; while pushed a dark outline and a flat shadow frame, and the label one
// pixel down and right. The default button keeps its black outline at all times.
void paint_push(HDC dc, const RECT& client, const ButtonLook& look, HBRUSH) {
    const bool pushed = look.state & BST_PUSHED;
    const bool checked = check_state(look) != BST_UNCHECKED; // BS_PUSHLIKE check boxes and radios
    RECT face = client;
    if ((look.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON || pushed) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        face = inset(face, 1);
    }
    if (is_empty(face)) return;
    UINT frame = DFCS_BUTTONPUSH;
    if (pushed) frame |= DFCS_PUSHED | DFCS_FLAT;
    else if (checked) frame |= DFCS_CHECKED;
    DrawFrameControl(dc, &face, DFC_BUTTON, frame);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const POINT shift = (pushed || checked) ? pressed_shift : POINT{0, 0};
    draw_label(dc, inset(face, 2), look, BS_CENTER | BS_VCENTER, shift);
    if (look.state & BST_FOCUS) {
        const RECT focus = inset(face, 3);
        if (!is_empty(focus)) DrawFocusRect(dc, &focus);
    }
}

UINT mark_state(const ButtonLook& look, ButtonFace face) {
    UINT state = face == ButtonFace::radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    switch (check_state(look)) {
    case BST_UNCHECKED: break;
    case BST_CHECKED: state |= DFCS_CHECKED; break;
    default: state |= DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_INACTIVE; break; // a grey mark
    }
    if (look.state & BST_PUSHED) state |= DFCS_PUSHED;
    if (!look.enabled) state |= DFCS_INACTIVE;
    return state;
}

// The box (or circle) at one end, vertically placed like the text, and the text beside it.
void paint_check(HDC dc, const RECT& client, const ButtonLook& look, HBRUSH background) {
    if (background) FillRect(dc, &client, background);
    const DWORD vertical = look.style & BS_VCENTER;
    const LONG top = vertical == BS_TOP      ? client.top
                     : vertical == BS_BOTTOM ? client.bottom - check_side
                                             : client.top + (height(client) - check_side) / 2;
    const bool box_right = look.style & BS_RIGHTBUTTON;
    const LONG left = box_right ? client.right - check_side : client.left;
    RECT mark{left, top, left + check_side, top + check_side};
    DrawFrameControl(dc, &mark, DFC_BUTTON, mark_state(look, button_face(look.style)));
    RECT text = client;
    if (box_right) text.right = mark.left - check_text_gap;
    else text.left = mark.right + check_text_gap;
    const RECT label = draw_label(dc, text, look, BS_LEFT | BS_VCENTER, POINT{0, 0});
    if (look.state & BST_FOCUS) focus_around(dc, label, client);
}

// An etched frame whose top runs through the middle of the caption line, the caption
// standing on the background over it. The inside is left alone: the group's controls live there.
void paint_group(HDC dc, const RECT& client, const ButtonLook& look, HBRUSH background) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const LONG line = metrics.tmHeight;
    const RECT band{client.left, client.top, client.right, client.top + line};
    if (background) FillRect(dc, &band, background);
    RECT frame{client.left, client.top + line / 2, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);

    ButtonLook caption = look;
    caption.style = (look.style & ~static_cast<DWORD>(BS_VCENTER | BS_MULTILINE)) | BS_TOP;
    const RECT area{client.left + group_text_indent, client.top, client.right - group_text_indent, band.bottom};
    const RECT placed = place_label(dc, area, caption, BS_LEFT | BS_TOP);
    if (is_empty(placed)) return;
    const RECT cell{placed.left - 2, placed.top, placed.right + 2, placed.bottom};
    if (background) FillRect(dc, &cell, background);
    draw_label(dc, area, caption, BS_LEFT | BS_TOP, POINT{0, 0});
}

void paint_nothing(HDC, const RECT&, const ButtonLook&, HBRUSH) {}

using Painter = void (*)(HDC, const RECT&, const ButtonLook&, HBRUSH);

// Indexed by ButtonFace.
constexpr std::array<Painter, 5> painters{&paint_push, &paint_check, &paint_check, &paint_group, &paint_nothing};

} // namespace

void paint_button(HDC dc, const RECT& client, const ButtonLook& look, HBRUSH background) {
    const int saved = SaveDC(dc);
    if (look.font) SelectObject(dc, look.font);
    painters[static_cast<std::size_t>(button_face(look.style))](dc, client, look, background);
    RestoreDC(dc, saved);
}

} // namespace platform::user
