/*
 * Gathers what a button shows and hands it on for drawing. draw either sends WM_DRAWITEM to the
 * parent or fills a ButtonLook from the window and passes it to paint_button with the background
 * brush. redraw wraps draw in a window DC for immediate updates, and erase serves the background
 * of owner-drawn buttons only. The DC's state is saved around each call to draw, since the parent
 * may change colours, font or brush in it.
 */
#include "user/controls/button_draw.h"

#include <string>

#include <platform/win32/button.h>
#include <platform/win32/gdi.h>
#include <platform/win32/window.h>

#include "user/controls/button_kind.h"
#include "user/controls/button_paint.h"
#include "user/controls/button_state.h"

namespace platform::user::button {

namespace {

std::string text_of(HWND window) {
    // One byte more than the length, for the terminator GetWindowTextA writes; the string is then
    // cut to the count really copied. "OK" takes a buffer of 3 and ends with size 2.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The parent's brush for the control, with the parent's colours set in the DC; a parent that
// answers 0 gets the default colours.
HBRUSH parent_brush(HWND window, HDC dc, UINT message) {
    const HWND parent = GetParent(window);
    const auto wparam = reinterpret_cast<WPARAM>(dc);
    const auto lparam = reinterpret_cast<LPARAM>(window);
    LRESULT brush = parent ? SendMessageA(parent, message, wparam, lparam) : 0;
    // The default handler sets the DC's colours as well as returning a brush, so both come from
    // the same source.
    if (!brush) brush = DefWindowProcA(window, message, wparam, lparam);
    return reinterpret_cast<HBRUSH>(brush);
}

void draw_by_parent(HWND window, HDC dc, UINT action) {
    const HWND parent = GetParent(window);
    // With no parent there is nobody to draw the button, and it stays blank.
    if (!parent) return;
    const UINT bits = state(window);
    // Zeroed first, so the fields a button does not use, itemID and itemData, reach the parent as
    // 0.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    item.itemAction = action;
    if (bits & BST_PUSHED) item.itemState |= ODS_SELECTED;
    if (bits & BST_FOCUS) item.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(window)) item.itemState |= ODS_DISABLED;
    item.hwndItem = window;
    item.hDC = dc;
    GetClientRect(window, &item.rcItem);
    const int saved = SaveDC(dc);
    if (const HFONT own = font(window)) SelectObject(dc, own);
    SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    RestoreDC(dc, saved);
}

} // namespace

void draw(HWND window, HDC dc, UINT action) {
    const DWORD bits = style(window);
    const ButtonKind& kind = button_kind(bits);
    if (kind.face == ButtonFace::owner) {
        draw_by_parent(window, dc, action);
        return;
    }
    ButtonLook look;
    look.style = bits;
    look.state = state(window) & public_bits;
    look.enabled = IsWindowEnabled(window) != FALSE;
    look.text = text_of(window);
    look.font = font(window);
    look.image = reinterpret_cast<HANDLE>(GetWindowLongPtrA(window, image_slot));
    look.image_kind = static_cast<UINT>(GetWindowLongPtrA(window, image_kind_slot));
    RECT client{};
    GetClientRect(window, &client);
    // Saved before the parent is asked for its brush, because its answer may come with new text
    // and background colours in the DC. They hold for paint_button and are undone afterwards.
    const int saved = SaveDC(dc);
    // The message follows the type, not the face drawn: a BS_PUSHLIKE check box looks like a push
    // button but still asks with WM_CTLCOLORSTATIC.
    const HBRUSH background = parent_brush(window, dc, kind.colour_message);
    paint_button(dc, client, look, background);
    RestoreDC(dc, saved);
}

void redraw(HWND window, UINT action) {
    if (!IsWindowVisible(window)) return;
    const HDC dc = GetDC(window);
    if (!dc) return;
    draw(window, dc, action);
    ReleaseDC(window, dc);
}

void erase(HWND window, HDC dc) {
    if (button_kind(style(window)).face != ButtonFace::owner) return;
    RECT client{};
    GetClientRect(window, &client);
    const HBRUSH brush = parent_brush(window, dc, WM_CTLCOLORBTN);
    if (brush) FillRect(dc, &client, brush);
}

} // namespace platform::user::button
