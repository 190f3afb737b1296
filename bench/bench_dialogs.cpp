// Opening a dialog from a template and painting it once, against making the same windows by
// hand with CreateWindowEx, on the headless screen.
#include <benchmark/benchmark.h>

#include "headless_main.h"

#include <cstdlib>
#include <vector>

#include <platform/win32.h>

#include "../tests/dialogs/template_bytes.h"
#include "pump.h"

namespace {

using namespace dialog_test;

constexpr DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD label = WS_CHILD | WS_VISIBLE | WS_GROUP;

// A main dialog of the program's kind: a frame, two lines of text and five push buttons.
Dialog sample() {
    Dialog d;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.x = 20;
    d.y = 20;
    d.cx = 300;
    d.cy = 275;
    d.caption = "tandro_demo";
    // Item order is creation order and also tab order. The frame and labels lack WS_TABSTOP, so OK
    // is the first tab stop and takes the initial focus.
    d.items = {
        Item{WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, 0, 7, 7, 286, 200, 1000, ordinal(0x82), text(""), {}},
        Item{label, 0, 0, 7, 212, 200, 8, 1001, ordinal(0x82), text("tandro_demo Version 1.0"), {}},
        Item{label, 0, 0, 7, 224, 200, 8, 1002, ordinal(0x82), text("Asynchronous calls on worker threads"), {}},
        Item{button | BS_DEFPUSHBUTTON, 0, 0, 187, 254, 50, 14, IDOK, ordinal(0x80), text("OK"), {}},
        Item{button, 0, 0, 243, 254, 50, 14, IDCANCEL, ordinal(0x80), text("Cancel"), {}},
        Item{button, 0, 0, 7, 254, 50, 14, 1003, ordinal(0x80), text("&Say Hello!"), {}},
        Item{button, 0, 0, 63, 254, 50, 14, 1004, ordinal(0x80), text("S&leep"), {}},
        Item{button, 0, 0, 119, 254, 50, 14, 1005, ordinal(0x80), text("&Wait"), {}},
    };
    return d;
}

// Returning TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; FALSE for the
// rest leaves them to default handling.
INT_PTR CALLBACK procedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The template is serialized once, before the loop, so an iteration covers parsing it, creating
// the windows, painting and destroying. WS_VISIBLE in the template shows the dialog without a
// ShowWindow call.
void DialogOpen_template(benchmark::State& state) {
    const Aligned bytes(bytes_of(sample()));
    for (auto _ : state) {
        const HWND dialog = CreateDialogIndirectParamA(nullptr, bytes.get(), nullptr, &procedure, 0);
        bench::pump();
        DestroyWindow(dialog);
        bench::pump();
    }
}

// The same windows at the same pixels, with the same font, made one by one.
void DialogOpen_by_hand(benchmark::State& state) {
    // The benchmark library may call this function several times, and registering the same class
    // name twice fails, so a static limits it to once per process.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        // A system colour given as a class brush needs the added 1, which keeps index 0 distinct
        // from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        wc.lpszClassName = "ByHandDialog";
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    // A negative height asks for 11 pixel characters, not an 11 pixel cell. WM_SETFONT does not
    // pass ownership, so the font must outlive every window using it.
    const HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    struct Control {
        const char* window_class;
        const char* text;
        DWORD style;
        RECT place;
        int id;
    };
    // Places are the template's dialog units times 6/4 across and 13/8 down, halves rounded up. OK
    // at x 187, y 254, size 50 x 14 gives 280.5 and 412.75, so 281 and 413, and size 75 x 23.
    const std::vector<Control> controls = {
        {"Static", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, {11, 11, 440, 336}, 1000},
        {"Static", "tandro_demo Version 1.0", label, {11, 345, 311, 358}, 1001},
        {"Static", "Asynchronous calls on worker threads", label, {11, 364, 311, 377}, 1002},
        {"Button", "OK", button | BS_DEFPUSHBUTTON, {281, 413, 356, 436}, IDOK},
        {"Button", "Cancel", button, {365, 413, 440, 436}, IDCANCEL},
        {"Button", "&Say Hello!", button, {11, 413, 86, 436}, 1003},
        {"Button", "S&leep", button, {95, 413, 170, 436}, 1004},
        {"Button", "&Wait", button, {179, 413, 254, 436}, 1005},
    };
    // WS_VISIBLE is left out so that the window appears only once its children exist.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT frame{30, 33, 30 + 450, 33 + 447};
    // Grows the 450 x 447 client area to the outer frame that CreateWindowExA expects.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    for (auto _ : state) {
        const HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, "ByHandDialog", "tandro_demo", style, frame.left,
                                            frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                            nullptr, nullptr, nullptr);
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        for (const Control& c : controls) {
            // WS_EX_NOPARENTNOTIFY spares the parent a WM_PARENTNOTIFY as each child is created
            // and destroyed. For a child window the menu argument carries its id, which GetDlgItem
            // looks up below.
            const HWND child = CreateWindowExA(WS_EX_NOPARENTNOTIFY, c.window_class, c.text, c.style, c.place.left,
                                               c.place.top, c.place.right - c.place.left, c.place.bottom - c.place.top,
                                               window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr,
                                               nullptr);
            SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        // Does by hand what the dialog manager does after WM_INITDIALOG.
        SetFocus(GetDlgItem(window, IDOK));
        ShowWindow(window, SW_SHOWNORMAL);
        bench::pump();
        // Destroying the parent destroys its eight children too.
        DestroyWindow(window);
        bench::pump();
    }
    DeleteObject(font);
}

BENCHMARK(DialogOpen_template)->Unit(benchmark::kMicrosecond);
BENCHMARK(DialogOpen_by_hand)->Unit(benchmark::kMicrosecond);

} // namespace

TANDRO_HEADLESS_BENCHMARK_MAIN()
