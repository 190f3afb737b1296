// MessageBoxA: a dialog built from a template made on the spot, run modally on the calling
// thread.
#include <algorithm>
#include <string>
#include <vector>

#include <platform/win32/button.h>
#include <platform/win32/controls.h>
#include <platform/win32/dialog.h>
#include <platform/win32/gdi.h>
#include <platform/win32/text.h>

#include "backend/backend.h"
#include "kernel/fail.h"
#include "user/dialog/create_dialog.h"
#include "user/dialog/dialog_font.h"
#include "user/dialog/modal_loop.h"
#include "user/dialog/window_placement.h"
#include "user/msgbox/message_box_layout.h"
#include "user/msgbox/message_box_text.h"
#include "user/resource/system_icons.h"

namespace platform::user::msgbox {

namespace {

namespace dlg = platform::user::dialog;

// These ids serve to find the static controls again once the dialog exists. They must differ from
// the ids of the buttons, which are looked up in the same way.
constexpr WORD text_id = 0xFFFF;
constexpr WORD icon_id = 20;

// Everything one message box needs while it is up. It lives on the stack of MessageBoxA, and the
// dialog procedure keeps a plain pointer to it, so it has to outlast the modal loop. The buttons
// are a view of constant tables and are not owned.
struct Box {
    UINT type = 0;
    std::string text;
    std::string caption;
    std::span<const ButtonSpec> buttons;
    std::size_t default_button = 0;
    HICON icon = nullptr;
    HWND owner = nullptr;
    BoxLayout layout;
};

// Measures without drawing. DT_NOPREFIX makes an ampersand count as an ordinary character, in line
// with SS_NOPREFIX on the text control. With DT_WORDBREAK the text wraps at wrap_width; with
// DT_SINGLELINE the width is free to grow, which is why the caption can pass 0.
SIZE text_extent(HFONT font, const std::string& text, int wrap_width, UINT format) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT area{0, 0, wrap_width, 0};
    DrawTextA(dc, text.c_str(), -1, &area, format | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return SIZE{area.right - area.left, area.bottom - area.top};
}

// Growing an empty client rectangle leaves only the borders, so the resulting width is the left
// and right frame together.
int frame_width(DWORD style, DWORD ex_style) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    return frame.right - frame.left;
}

DWORD box_style() { return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG; }

DWORD box_ex_style(UINT type) {
    return WS_EX_DLGMODALFRAME | ((type & (MB_SYSTEMMODAL | MB_TOPMOST)) ? WS_EX_TOPMOST : 0);
}

// Fills in box.layout, so it needs the type, texts, buttons and icon to be set already. The order
// inside matters as well: the frame and the icon decide the wrap width, the wrap width decides the
// text's height, and only then can the layout be made.
void fit(Box& box) {
    const dlg::DialogFont font = dlg::message_font();
    // The caption is measured in bold, as a regular font would give too small a width for it.
    const dlg::DialogFont caption_font = dlg::dialog_font(dlg::FontSpec{8, FW_BOLD, false, 1, "MS Sans Serif"});
    BoxMeasures measures;
    measures.icon = box.icon != nullptr;
    measures.buttons = static_cast<int>(box.buttons.size());
    measures.screen_width = static_cast<int>(dlg::screen_rect().right);
    measures.frame_width = frame_width(box_style(), box_ex_style(box.type));
    const int wrap = text_wrap_width(measures.screen_width, measures.frame_width, measures.icon);
    // Empty text is given no height at all, so it adds no blank line to the box.
    measures.text = box.text.empty() ? SIZE{0, 0} : text_extent(font.font, box.text, wrap, DT_WORDBREAK);
    measures.caption_width = static_cast<int>(text_extent(caption_font.font, box.caption, 0, DT_SINGLELINE).cx);
    box.layout = lay_out(measures);
}

dlg::ItemTemplate control(const char* window_class, std::string text, DWORD style, WORD id) {
    dlg::ItemTemplate item;
    item.window_class.text = window_class;
    item.text.text = std::move(text);
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = id;
    return item;
}

// Everything is placed in pixels once the box exists, so the template only lists the controls.
dlg::DialogTemplate box_template(const Box& box) {
    dlg::DialogTemplate dialog;
    dialog.style = box_style();
    dialog.ex_style = box_ex_style(box.type);
    dialog.caption = box.caption;
    dialog.font = dlg::FontSpec{8, 400, false, 1, "MS Sans Serif"};
    if (box.icon) dialog.items.push_back(control(WC_STATICA, {}, SS_ICON, icon_id));
    dialog.items.push_back(control(WC_STATICA, box.text, SS_LEFT | SS_NOPREFIX | WS_GROUP, text_id));
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        const DWORD kind = i == box.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // WS_GROUP on the first button closes the group begun by the text, so the arrow keys move
        // among the buttons only.
        dialog.items.push_back(control("Button", box.buttons[i].text, kind | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                                       static_cast<WORD>(box.buttons[i].id)));
    }
    return dialog;
}

void move(HWND window, const RECT& to) {
    MoveWindow(window, to.left, to.top, to.right - to.left, to.bottom - to.top, FALSE);
}

// Centred over the owner (the screen without one) and kept on the screen.
RECT box_frame(const Box& box) {
    // The layout gives a client size, so the frame is added around it before the box is centred.
    RECT frame{0, 0, box.layout.client.cx, box.layout.client.cy};
    AdjustWindowRectEx(&frame, box_style(), FALSE, box_ex_style(box.type));
    RECT over = dlg::screen_rect();
    if (box.owner) GetWindowRect(box.owner, &over);
    return dlg::kept_on_screen(dlg::centred_over(frame, over));
}

// Gives the window and its controls their real positions. It runs during WM_INITDIALOG, when the
// controls exist, and finds each one by its id.
void place(HWND window, const Box& box) {
    move(window, box_frame(box));
    if (box.icon) {
        const HWND icon = GetDlgItem(window, icon_id);
        SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(box.icon), 0);
        move(icon, box.layout.icon);
    }
    move(GetDlgItem(window, text_id), box.layout.text);
    for (std::size_t i = 0; i < box.buttons.size(); ++i)
        move(GetDlgItem(window, box.buttons[i].id), box.layout.buttons[i]);
}

// The box arrives as the creation parameter of WM_INITDIALOG and is read back from DWLP_USER for
// later commands. The result given to EndDialog is the id of the chosen button.
INT_PTR CALLBACK box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG: {
        const auto* box = reinterpret_cast<const Box*>(lparam);
        // Stored before the controls are touched, so that a command caused by the calls below
        // already finds the box.
        SetWindowLongPtrA(window, DWLP_USER, lparam);
        place(window, *box);
        const HWND button = GetDlgItem(window, box->buttons[box->default_button].id);
        SendMessageA(window, DM_SETDEFID, static_cast<WPARAM>(box->buttons[box->default_button].id), 0);
        // With TRUE as the last argument, the first is the control to focus, not a direction.
        // Going through the dialog keeps the look of the default button in step with the focus.
        SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
        // FALSE tells the dialog manager that the focus has been set here; TRUE would let it
        // choose a control itself.
        return FALSE;
    }
    case WM_COMMAND: {
        const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtrA(window, DWLP_USER));
        // A command that comes before WM_INITDIALOG finds no pointer yet and is left alone.
        if (!box) return FALSE;
        const int id = LOWORD(wparam);
        if (id == IDCANCEL) {
            // Escape and the close box arrive as IDCANCEL even when there is no such button. A
            // lone OK turns that into IDOK, while a Yes/No box gets 0 and stays open.
            if (const int answer = cancel_answer(box->type)) EndDialog(window, answer);
            return TRUE;
        }
        // Only ids of this box's buttons end it; notifications from the static controls are
        // swallowed.
        if (std::any_of(box->buttons.begin(), box->buttons.end(), [id](const ButtonSpec& b) { return b.id == id; }))
            EndDialog(window, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// GetKeyState is negative while a key is held down, so this accepts Ctrl+C and Ctrl+Insert.
bool is_copy_key(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0) return false;
    return msg.wParam == 'C' || msg.wParam == VK_INSERT;
}

// The windows MB_TASKMODAL disables when there is no owner: the thread's enabled top-level
// windows.
std::vector<HWND> disable_thread_windows() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            if (IsWindowEnabled(window) && IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (const HWND window : windows) EnableWindow(window, FALSE);
    return windows;
}

void enable_again(const std::vector<HWND>& windows) {
    for (const HWND window : windows) EnableWindow(window, TRUE);
}

} // namespace

} // namespace platform::user::msgbox

int MessageBoxA(HWND owner_window, LPCSTR text, LPCSTR caption, UINT type) {
    namespace mb = platform::user::msgbox;
    namespace dlg = platform::user::dialog;
    if (owner_window && !IsWindow(owner_window)) return platform::fail<int>(ERROR_INVALID_WINDOW_HANDLE);
    mb::Box box;
    box.type = type;
    box.buttons = mb::buttons_of(type);
    if (box.buttons.empty()) return platform::fail<int>(ERROR_INVALID_MSGBOX_STYLE);
    box.text = text ? text : "";
    box.caption = caption ? caption : "Error";
    const std::size_t default_index = (type & MB_DEFMASK) >> 8;
    box.default_button = default_index < box.buttons.size() ? default_index : 0;
    box.icon = platform::user::resources::message_box_icon(type);
    box.owner = owner_window ? GetAncestor(owner_window, GA_ROOT) : nullptr;
    mb::fit(box);

    // Disabled before the box exists, as for a modal dialog: nothing reaches the owner once the
    // box can be found.
    const HWND disabled_owner = dlg::disable_owner(box.owner);
    const std::vector<HWND> disabled =
        (type & MB_TASKMODAL) && !box.owner ? mb::disable_thread_windows() : std::vector<HWND>{};
    const HWND window = dlg::create_dialog(
        mb::box_template(box), dlg::DialogCreation{nullptr, box.owner, &mb::box_procedure, reinterpret_cast<LPARAM>(&box)});
    if (!window) {
        if (disabled_owner) EnableWindow(disabled_owner, TRUE);
        mb::enable_again(disabled);
        return 0;
    }

    dlg::ModalLoop loop;
    const int dismissed = mb::cancel_answer(type);
    loop.quit_result = dismissed ? dismissed : IDCANCEL;
    loop.filter = [&box, window](const MSG& msg) {
        if (!mb::is_copy_key(msg) || (msg.hwnd != window && !IsChild(window, msg.hwnd))) return false;
        platform::backend::backend().set_clipboard_text(mb::clipboard_text(box.caption, box.text, box.buttons));
        return true;
    };
    const INT_PTR result = dlg::run_modal(window, disabled_owner, loop);
    mb::enable_again(disabled);
    return static_cast<int>(result);
}

// Makes no sound and reports success for every type.
BOOL MessageBeep(UINT) { return TRUE; }
