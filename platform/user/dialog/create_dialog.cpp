/*
 * Builds a dialog window and its controls from a parsed template. template_resource and
 * template_in_memory both pass their bytes through parsed; create_dialog then picks the font,
 * whose units scale the coordinates, computes the frame, makes the window and adds the controls.
 * The order matters: the dialog procedure is installed before the font message and WM_INITDIALOG,
 * and the window is shown last. Sending messages and creating controls can run outside code that
 * destroys the dialog, so the window is checked again before work goes on.
 */
#include "user/dialog/create_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <platform/win32/button.h>
#include <platform/win32/controls.h>
#include <platform/win32/resource.h>

#include "kernel/fail.h"
#include "user/dialog/dialog_class.h"
#include "user/dialog/dialog_focus.h"
#include "user/dialog/dialog_font.h"
#include "user/dialog/dialog_state.h"
#include "user/dialog/window_placement.h"

namespace platform::user::dialog {

namespace {

struct PixelRect {
    int x, y, cx, cy;
};

// Position and size convert on their own, as the platform does, so that a size keeps its
// pixels wherever the control sits.
PixelRect pixels_of(short x, short y, short cx, short cy, BaseUnits units) {
    return PixelRect{horizontal_pixels(x, units), vertical_pixels(y, units), horizontal_pixels(cx, units),
                     vertical_pixels(cy, units)};
}

bool is_default_button(const ItemTemplate& item) {
    std::string name = item_class_name(item.window_class);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Window class names ignore case, hence the lowering above. The button type is a number in the
    // low style bits and not a flag, so it is compared under the mask: BS_AUTOCHECKBOX (3) also
    // has the bit of BS_DEFPUSHBUTTON (1).
    return name == "button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// The frame of a top-level dialog in screen coordinates: the template places the client area
// relative to the owner's client area (the screen with DS_ABSALIGN or without an owner).
RECT top_level_frame(const DialogTemplate& dialog, DWORD style, DWORD ex_style, const PixelRect& place,
                     HWND owner) {
    POINT origin{0, 0};
    if (owner && !(style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
    RECT frame{origin.x + place.x, origin.y + place.y, origin.x + place.x + place.cx,
               origin.y + place.y + place.cy};
    // The client rectangle grows outward by the borders and caption, so centring has to come after
    // this to centre the whole window. It replaces the template's position, and the result still
    // passes through kept_on_screen.
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    if (dialog.style & DS_CENTER) frame = centred_over(frame, screen_rect());
    return kept_on_screen(frame);
}

HWND create_control(HWND dialog, const ItemTemplate& item, BaseUnits units, HINSTANCE instance) {
    const PixelRect place = pixels_of(item.x, item.y, item.cx, item.cy, units);
    const std::string window_class = item_class_name(item.window_class);
    // An ordinal text (an icon's resource id) reaches the control as "#id", a name the resource
    // calls take for that id.
    const std::string text = item.text.ordinal ? "#" + std::to_string(*item.text.ordinal) : item.text.text;
    // The control gets a pointer into the item itself, so the template must outlive the creation
    // call.
    void* creation_data = item.creation_data.empty() ? nullptr : const_cast<std::uint8_t*>(item.creation_data.data());
    return CreateWindowExA(item.ex_style | WS_EX_NOPARENTNOTIFY, window_class.c_str(), text.c_str(),
                           item.style | WS_CHILD, place.x, place.y, place.cx, place.cy, dialog,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, creation_data);
}

std::optional<DialogTemplate> parsed(std::span<const std::uint8_t> bytes) {
    ParsedTemplate result = parse_template(bytes);
    if (!result.dialog) {
        std::fprintf(stderr, "tandro: dialog template: %s\n", result.error.c_str());
        return fail<std::optional<DialogTemplate>>(ERROR_INVALID_DATA);
    }
    // A member is not moved implicitly on return; without std::move the whole template would be
    // copied.
    return std::move(result.dialog);
}

} // namespace

HWND create_dialog(const DialogTemplate& dialog, const DialogCreation& how) {
    // Without a template font the system font only supplies the units: it is neither stored in the
    // state nor sent to the windows with WM_SETFONT.
    const DialogFont font = dialog.font ? dialog_font(*dialog.font) : system_dialog_font();
    // The window stays hidden until its controls exist and WM_INITDIALOG has been handled;
    // dialog.style keeps the original bit for the test at the end.
    DWORD style = dialog.style & ~static_cast<DWORD>(WS_VISIBLE);
    DWORD ex_style = dialog.ex_style;
    if (style & DS_MODALFRAME) ex_style |= WS_EX_DLGMODALFRAME;
    // Such a dialog sits inside another, so it loses its caption, and WS_EX_CONTROLPARENT lets tab
    // navigation reach its controls. This must precede the frame calculation, which depends on
    // both styles.
    if (style & DS_CONTROL) {
        style &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
        ex_style |= WS_EX_CONTROLPARENT;
    }

    const PixelRect place = pixels_of(dialog.x, dialog.y, dialog.cx, dialog.cy, font.units);
    RECT frame;
    if (style & WS_CHILD) {
        frame = RECT{place.x, place.y, place.x + place.cx, place.y + place.cy};
        AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    } else {
        // The parent may itself be a child window; positions are taken from the client area of its
        // top-level window.
        const HWND owner = how.parent ? GetAncestor(how.parent, GA_ROOT) : nullptr;
        frame = top_level_frame(dialog, style, ex_style, place, owner);
    }
    const std::string window_class = dialog.window_class.empty() ? dialog_class_name : item_class_name(dialog.window_class);
    const HWND window = CreateWindowExA(ex_style, window_class.c_str(), dialog.caption.c_str(), style, frame.left,
                                        frame.top, frame.right - frame.left, frame.bottom - frame.top, how.parent,
                                        nullptr, how.instance, nullptr);
    if (!window) return nullptr;

    const auto state = state_of(window);
    state->units = font.units;
    if (dialog.font) state->font = font.font;
    // Messages sent during CreateWindowExA above do not reach how.procedure; from here on it can
    // receive them, WM_SETFONT included.
    SetWindowLongPtrA(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(how.procedure));
    if (dialog.font) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), FALSE);

    for (const ItemTemplate& item : dialog.items) {
        const HWND control = create_control(window, item, font.units, how.instance);
        // This check comes before the one for a null control, so a dialog destroyed meanwhile is
        // not destroyed again.
        if (!IsWindow(window)) return nullptr;
        if (!control) {
            if (dialog.style & DS_NOFAILCREATE) continue;
            // DestroyWindow can change the last error, so the reason for the failure is saved
            // first.
            const DWORD error = GetLastError();
            DestroyWindow(window);
            return fail<HWND>(error);
        }
        if (dialog.font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), FALSE);
        // The first default push button in template order wins; later ones do not replace a
        // nonzero id.
        if (!state->default_id && is_default_button(item)) state->default_id = static_cast<WORD>(item.id);
    }

    const HWND first = first_tab_stop(window);
    // A nonzero answer asks for the focus to go to the proposed control; zero means the procedure
    // has placed it itself.
    const bool focus_first = SendMessageA(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), how.param) != 0;
    if (!IsWindow(window)) return nullptr;
    // The procedure may have destroyed this one control while the dialog lives on.
    if (focus_first && first && IsWindow(first)) focus_control(window, first);
    // A dialog already marked as ended stays hidden, but its window is still returned.
    if ((dialog.style & WS_VISIBLE) && !state->ended) ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

std::optional<DialogTemplate> template_resource(HINSTANCE instance, LPCSTR name) {
    const HRSRC resource = FindResourceA(instance, name, RT_DIALOG);
    if (!resource) return std::nullopt;
    const HGLOBAL loaded = LoadResource(instance, resource);
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    if (!bytes) return std::nullopt;
    return parsed(std::span(bytes, SizeofResource(instance, resource)));
}

std::optional<DialogTemplate> template_in_memory(const void* bytes) {
    if (!bytes) return fail<std::optional<DialogTemplate>>(ERROR_INVALID_PARAMETER);
    // A bare pointer carries no length, so unlike the resource case the span's size says nothing
    // about where the data ends; the caller must pass a complete template.
    return parsed(std::span(static_cast<const std::uint8_t*>(bytes), unbounded_template_size));
}

} // namespace platform::user::dialog
