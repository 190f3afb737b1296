/*
 * Paints a button window into a DC from its type, its state word, its font and its text, all read
 * again at each call. paint picks the routine by type, and an owner-drawn button goes to the
 * parent as a WM_DRAWITEM message instead. redraw is the path for a state change: it takes a DC of
 * its own, runs erase unless the button is owner-drawn, and then calls paint. While text is
 * measured or drawn, a Labelled object keeps the control's font selected, so it has to exist
 * before the first text call and outlive the last one.
 */
#include "user/button/button_paint.h"

#include <cstring>

#include <platform/win32/button.h>
#include <platform/win32/gdi.h>
#include <platform/win32/text.h>
#include <platform/win32/window.h>

#include "user/button/button_state.h"

namespace platform::user::button {

namespace {

// Translates the state word into the ODS_* flags the parent reads in itemState. The disabled flag
// comes from the window itself, since the state word does not hold it.
UINT owner_draw_state(HWND window) {
    const LONG_PTR s = state(window);
    UINT result = 0;
    if (s & BST_PUSHED) result |= ODS_SELECTED;
    if (s & BST_FOCUS) result |= ODS_FOCUS;
    // The two low bits are one number from 0 to 2, not two flags, so they are masked and compared
    // as a whole; the third state (2) does not report ODS_CHECKED.
    if ((s & 3) == BST_CHECKED) result |= ODS_CHECKED;
    if (!IsWindowEnabled(window)) result |= ODS_DISABLED;
    return result;
}

// The control's font in the DC while it draws, and its text.
struct Labelled {
    // Without a font of its own the control uses the stock GUI font. The text is cut to 255
    // characters, as the buffer also holds the terminator.
    Labelled(HWND window, HDC dc) : dc_(dc) {
        const auto font = reinterpret_cast<HFONT>(GetWindowLongPtrA(window, font_offset));
        old_ = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
        GetWindowTextA(window, text, sizeof text);
    }
    // Puts the previous font back, so the DC no longer refers to the control's font once drawing
    // ends.
    ~Labelled() { SelectObject(dc_, old_); }
    Labelled(const Labelled&) = delete;
    Labelled& operator=(const Labelled&) = delete;

    char text[256];

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Both branches leave the text colour ready for the one DrawTextA at the end, which draws the only
// copy of enabled text and the top copy of disabled text.
void draw_label(HDC dc, const char* text, RECT area, UINT format, bool enabled) {
    SetBkMode(dc, TRANSPARENT);
    if (!enabled) {
        // Disabled text is embossed: highlight below-right, shadow on top.
        RECT lower = area;
        OffsetRect(&lower, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextA(dc, text, -1, &lower, format);
        SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    DrawTextA(dc, text, -1, &area, format);
}

void paint_push(HWND window, HDC dc, const RECT& client) {
    const LONG_PTR s = state(window);
    const bool is_default = type(window) == BS_DEFPUSHBUTTON;
    RECT face = client;
    // The default button's outline takes one pixel on each side, and frame, label and focus are
    // then placed from the smaller face. A client area of 0,0,75,23 gives a face of 1,1,74,22 and
    // a focus rectangle of 4,4,71,19.
    if (is_default) {
        FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&face, -1, -1);
    }
    if (s & BST_PUSHED) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_3DSHADOW));
        RECT inner = face;
        InflateRect(&inner, -1, -1);
        FillRect(dc, &inner, GetSysColorBrush(COLOR_3DFACE));
    } else {
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
    Labelled label(window, dc);
    RECT text = face;
    // The label moves with the pushed face, while the focus rectangle below is taken from the
    // unshifted face and stays where it is.
    if (s & BST_PUSHED) OffsetRect(&text, 1, 1);
    draw_label(dc, label.text, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(window) != FALSE);
    if (s & BST_FOCUS) {
        RECT focus = face;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void paint_check(HWND window, HDC dc, const RECT& client, bool radio) {
    const LONG_PTR s = state(window);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    constexpr int box = 13;
    // Centres the 13-pixel mark vertically at the left edge: in a client area 20 high the top is
    // (20 - 13) / 2 = 3 and the bottom 16. The text then starts at 13 + 4 = 17.
    RECT mark{client.left, client.top + (client.bottom - client.top - box) / 2, client.left + box, 0};
    mark.bottom = mark.top + box;
    UINT look = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if ((s & 3) != BST_UNCHECKED) look |= DFCS_CHECKED;
    if (s & BST_PUSHED) look |= DFCS_PUSHED;
    if (!IsWindowEnabled(window)) look |= DFCS_INACTIVE;
    DrawFrameControl(dc, &mark, DFC_BUTTON, look);
    Labelled label(window, dc);
    RECT text{mark.right + 4, client.top, client.right, client.bottom};
    draw_label(dc, label.text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(window) != FALSE);
    if (s & BST_FOCUS) DrawFocusRect(dc, &text);
}

void paint_group(HWND window, HDC dc, const RECT& client) {
    // Selected before the measuring below, because the extent depends on the font in the DC.
    Labelled label(window, dc);
    SIZE extent{};
    GetTextExtentPoint32A(dc, label.text, static_cast<int>(std::strlen(label.text)), &extent);
    RECT frame{client.left, client.top + extent.cy / 2, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    // Clears a gap in the frame for the caption, with two pixels to spare at each end. A caption
    // 40 wide clears x from 8 to 52 and is drawn from 10 to 50.
    RECT text{client.left + 8, client.top, client.left + 8 + extent.cx + 4, client.top + extent.cy};
    FillRect(dc, &text, GetSysColorBrush(COLOR_3DFACE));
    text.left += 2;
    draw_label(dc, label.text, text, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(window) != FALSE);
}

} // namespace

void paint(HWND window, HDC dc, UINT action) {
    RECT client;
    GetClientRect(window, &client);
    switch (type(window)) {
    case BS_OWNERDRAW: {
        // The item lives on the stack, which is enough because SendMessageA returns only after the
        // parent has handled it.
        DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(window)), 0, action,
                            owner_draw_state(window), window, dc, client, 0};
        Labelled label(window, dc); // the control's font is selected while the owner draws
        SendMessageA(GetParent(window), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        return;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: paint_check(window, dc, client, false); return;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: paint_check(window, dc, client, true); return;
    case BS_GROUPBOX: paint_group(window, dc, client); return;
    default: paint_push(window, dc, client); return;
    }
}

void redraw(HWND window, UINT action) {
    if (!IsWindowVisible(window)) return;
    const HDC dc = GetDC(window);
    // No WM_ERASEBKGND comes on this path, so the background is filled here; for an owner-drawn
    // button the parent draws straight over what is there.
    if (type(window) != BS_OWNERDRAW) erase(window, dc);
    paint(window, dc, action);
    ReleaseDC(window, dc);
}

void erase(HWND window, HDC dc) {
    const HWND parent = GetParent(window);
    // The parent gets the DC as well as the window, so it can set text colours there while it
    // chooses the brush. Without a parent, or when it answers 0, the face colour is used.
    auto brush = reinterpret_cast<HBRUSH>(
        parent ? SendMessageA(parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window))
               : 0);
    if (!brush) brush = GetSysColorBrush(COLOR_3DFACE);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, brush);
}

} // namespace platform::user::button
