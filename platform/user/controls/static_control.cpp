// The STATIC window procedure. The control keeps its font and image in its window bytes and
// draws everything in WM_PAINT (it erases nothing in WM_ERASEBKGND, so frames stay hollow).
#include "user/controls/static_class.h"

#include <mutex>
#include <string>

#include <platform/win32/button.h>
#include <platform/win32/controls.h>
#include <platform/win32/dialog.h>
#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>
#include <platform/win32/resource.h>
#include <platform/win32/window.h>

#include "user/controls/static_image.h"
#include "user/controls/static_paint.h"
#include "user/window/system_class.h"

namespace platform::user {

namespace {

constexpr int font_slot = 0;
constexpr int image_slot = 1 * sizeof(LONG_PTR);
// Nonzero only for an image loaded from the text. One handed over by STM_SETICON or STM_SETIMAGE
// stays the sender's to free.
constexpr int owns_image_slot = 2 * sizeof(LONG_PTR); // loaded by the control from its text
constexpr int window_bytes = 3 * sizeof(LONG_PTR);

DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }
DWORD type_of(HWND window) { return style_of(window) & SS_TYPEMASK; }

HANDLE image_of(HWND window) { return reinterpret_cast<HANDLE>(GetWindowLongPtrA(window, image_slot)); }

// The image kind an image message names for a control of this type, or -1.
int image_kind(DWORD type) {
    if (type == SS_ICON) return IMAGE_ICON;
    if (type == SS_BITMAP) return IMAGE_BITMAP;
    return -1;
}

SIZE image_size(DWORD type, HANDLE image) {
    return type == SS_ICON ? icon_size(static_cast<HICON>(image)) : bitmap_size(static_cast<HBITMAP>(image));
}

// Frees the image with the call that fits its type, then clears the flag so that a second call
// frees nothing.
void free_owned_image(HWND window) {
    if (!GetWindowLongPtrA(window, owns_image_slot)) return;
    const HANDLE image = image_of(window);
    if (type_of(window) == SS_BITMAP) DeleteObject(image);
    else DestroyIcon(static_cast<HICON>(image));
    SetWindowLongPtrA(window, owns_image_slot, 0);
}

// Stores the image and returns the previous one. The control takes the image's size unless
// it centres the image or scales it to itself.
HANDLE set_image(HWND window, HANDLE image, bool owned) {
    // Must come before the slot is overwritten, because it reads the handle to free from there.
    free_owned_image(window);
    const HANDLE previous = reinterpret_cast<HANDLE>(SetWindowLongPtrA(window, image_slot, reinterpret_cast<LONG_PTR>(image)));
    SetWindowLongPtrA(window, owns_image_slot, owned ? 1 : 0);
    const DWORD style = style_of(window);
    const SIZE size = image_size(style & SS_TYPEMASK, image);
    // A null or bad handle measures 0 x 0 and leaves the control's size alone. A 32 x 32 icon put
    // into a 100 x 20 control makes it 32 x 32, with its position kept.
    if (image && size.cx > 0 && !(style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)))
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
    return previous;
}

// SS_ICON and SS_BITMAP controls name their image in their text: "#128" or a resource name.
void load_image_named(HWND window, LPCSTR name) {
    const DWORD style = style_of(window);
    const int kind = image_kind(style & SS_TYPEMASK);
    if (kind < 0) return;
    HANDLE image = nullptr;
    if (name && *name) {
        const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
        // Icons come at the system size, shared, unless the style asks for the image's own size.
        const UINT flags = kind == IMAGE_ICON ? ((style & SS_REALSIZEIMAGE) ? 0u : LR_DEFAULTSIZE) : 0u;
        image = LoadImageA(instance, name, static_cast<UINT>(kind), 0, 0, flags);
    }
    // An empty name or a failed load also comes here, with null, so the control drops its old
    // image instead of showing one that no longer matches its text. Only an image that did load is
    // marked as owned.
    set_image(window, image, image != nullptr);
}

std::string text_of(HWND window) {
    // One char more than the length leaves room for the terminator; the resize then cuts the
    // string to what was copied. "Name" asks for 5 chars and ends with 4.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void notify_parent(HWND window, WORD code) {
    // Controls without SS_NOTIFY stay silent, for clicks and for enable changes alike.
    if (!(style_of(window) & SS_NOTIFY)) return;
    const HWND parent = GetParent(window);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
}

// SS_OWNERDRAW: the parent draws the control (WM_DRAWITEM, ODT_STATIC).
void draw_by_parent(HWND window, HDC dc) {
    const HWND parent = GetParent(window);
    if (!parent) return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = IsWindowEnabled(window) ? 0 : ODS_DISABLED;
    item.hwndItem = window;
    item.hDC = dc;
    GetClientRect(window, &item.rcItem);
    SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// Serves both WM_PAINT and WM_PRINTCLIENT, so a print matches the screen. It collects all that the
// drawing needs into a StaticLook; owner-drawn controls leave before that.
void paint(HWND window, HDC dc) {
    if (type_of(window) == SS_OWNERDRAW) {
        draw_by_parent(window, dc);
        return;
    }
    StaticLook look;
    look.style = style_of(window);
    look.enabled = IsWindowEnabled(window) != FALSE;
    look.text = text_of(window);
    look.font = reinterpret_cast<HFONT>(GetWindowLongPtrA(window, font_slot));
    const DWORD type = look.style & SS_TYPEMASK;
    if (type == SS_ICON) look.icon = static_cast<HICON>(image_of(window));
    if (type == SS_BITMAP) look.bitmap = static_cast<HBITMAP>(image_of(window));

    HBRUSH background = nullptr;
    if (static_uses_parent_colours(look.style)) {
        const HWND parent = GetParent(window);
        const auto wparam = reinterpret_cast<WPARAM>(dc);
        const auto lparam = reinterpret_cast<LPARAM>(window);
        // The parent may also set the DC's text colour and background mode while it answers, so
        // this must come before paint_static draws the text.
        LRESULT brush = parent ? SendMessageA(parent, WM_CTLCOLORSTATIC, wparam, lparam) : 0;
        // No parent, or a parent that returns no brush, leaves the choice to the default colours.
        if (!brush) brush = DefWindowProcA(window, WM_CTLCOLORSTATIC, wparam, lparam);
        background = reinterpret_cast<HBRUSH>(brush);
    }
    RECT client{};
    GetClientRect(window, &client);
    paint_static(dc, client, look, background);
}

LRESULT on_nccreate(HWND window, LPARAM lparam) {
    // A copy, so that the name can be replaced without touching the creator's structure.
    auto cs = *reinterpret_cast<const CREATESTRUCTA*>(lparam);
    // An image named by number may come as MAKEINTRESOURCE; the text then reads "#number".
    std::string name;
    if (cs.lpszName && IS_INTRESOURCE(cs.lpszName)) {
        // MAKEINTRESOURCE(128) becomes "#128", a form LoadImageA also takes as the number 128. The
        // string is declared outside this block because cs points into it until the image is
        // loaded.
        name = "#" + std::to_string(reinterpret_cast<ULONG_PTR>(cs.lpszName));
        cs.lpszName = name.c_str();
    }
    const LRESULT result = DefWindowProcA(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
    // A zero result stops the window's creation, so nothing is loaded for it.
    if (result) load_image_named(window, cs.lpszName);
    return result;
}

// Image messages work only on a control of the matching type; elsewhere they return 0 and change
// nothing. Images set here are never marked as owned.
LRESULT on_image_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const int kind = image_kind(type_of(window));
    switch (message) {
    case STM_SETICON:
        return kind == IMAGE_ICON ? reinterpret_cast<LRESULT>(set_image(window, reinterpret_cast<HANDLE>(wparam), false)) : 0;
    case STM_GETICON: return kind == IMAGE_ICON ? reinterpret_cast<LRESULT>(image_of(window)) : 0;
    case STM_SETIMAGE:
        // An icon control takes a cursor as well, since cursors and icons share one handle form.
        // IMAGE_BITMAP sent to an SS_ICON control returns 0.
        if (kind < 0 || (static_cast<int>(wparam) != kind && !(kind == IMAGE_ICON && wparam == IMAGE_CURSOR))) return 0;
        return reinterpret_cast<LRESULT>(set_image(window, reinterpret_cast<HANDLE>(lparam), false));
    default: // STM_GETIMAGE
        return kind >= 0 ? reinterpret_cast<LRESULT>(image_of(window)) : 0;
    }
}

} // namespace

LRESULT CALLBACK static_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCREATE: return on_nccreate(window, lparam);
    case WM_NCDESTROY:
        // The last chance to free the image: the window bytes that hold it go away with the
        // window.
        free_owned_image(window);
        return DefWindowProcA(window, message, wparam, lparam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        if (dc) paint(window, dc);
        // Runs even without a DC, to close what BeginPaint opened.
        EndPaint(window, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: paint(window, reinterpret_cast<HDC>(wparam)); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
        // For image controls the new text names a new image, which replaces the old one at once.
        if (image_kind(type_of(window)) >= 0) load_image_named(window, reinterpret_cast<LPCSTR>(lparam));
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_SETFONT:
        SetWindowLongPtrA(window, font_slot, static_cast<LONG_PTR>(wparam));
        // The low word of lParam is the sender's redraw flag.
        if (LOWORD(lparam)) InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return GetWindowLongPtrA(window, font_slot);
    case STM_SETICON:
    case STM_GETICON:
    case STM_SETIMAGE:
    case STM_GETIMAGE: return on_image_message(window, message, wparam, lparam);
    // HTTRANSPARENT lets the mouse fall through to a window beneath in the same thread, so a plain
    // label does not swallow clicks. With SS_NOTIFY the control must take them itself to report
    // them.
    case WM_NCHITTEST: return (style_of(window) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN: notify_parent(window, STN_CLICKED); return 0;
    case WM_LBUTTONDBLCLK: notify_parent(window, STN_DBLCLK); return 0;
    case WM_ENABLE:
        notify_parent(window, wparam ? STN_ENABLE : STN_DISABLE);
        // Disabled text and images are drawn differently, so the change needs a repaint.
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_static_class() {
    static std::once_flag once;
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK and so could not send
    // STN_DBLCLK.
    register_system_class(once, {WC_STATICA, &static_window_proc, CS_DBLCLKS, window_bytes});
}

} // namespace platform::user
