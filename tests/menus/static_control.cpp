// STATIC controls as windows: what they show on the screen, their images, their text changes
// and their clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include <platform/testing.h>
#include <platform/win32.h>
#include <platform/win32/controls.h>
#include <platform/win32/dialog.h>

#include "user/controls/static_class.h"
#include "user/resource/resource_store.h"

namespace {

using platform::testing::Screen;
using platform::testing::Window;

// Creates real STATIC controls in a parent window and checks their pixels, sizes, message results
// and notifications. The fixture registers the control class and opens the parent, and `make` adds
// a control to it. `parent_proc` counts clicks, records commands and, when a test asks for it,
// supplies colours through the shared log. Painting is deferred, so tests pump messages before
// reading pixels. Icons come either from `solid_icon`, where the test keeps ownership, or from
// `add_icon_resource`, where the control loads and owns its own.
constexpr COLORREF parent_face = RGB(40, 90, 200);
constexpr COLORREF ink = RGB(255, 255, 0);

struct ParentLog {
    std::vector<WPARAM> commands;
    int clicks = 0;
    // While false, WM_CTLCOLORSTATIC falls through to DefWindowProcA, which supplies the default
    // colours.
    bool own_colours = false;
};
ParentLog* parent_log = nullptr;

LRESULT CALLBACK parent_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND: parent_log->commands.push_back(wparam); return 0;
    case WM_LBUTTONDOWN: ++parent_log->clicks; return 0;
    case WM_CTLCOLORSTATIC:
        if (!parent_log->own_colours) break;
        SetTextColor(reinterpret_cast<HDC>(wparam), ink);
        SetBkColor(reinterpret_cast<HDC>(wparam), parent_face);
        {
            // Static, so one brush serves every message and stays valid after the return, when the
            // control paints with it.
            static const HBRUSH brush = CreateSolidBrush(parent_face);
            return reinterpret_cast<LRESULT>(brush);
        }
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

class StaticControl : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the parent is created, because `parent_proc` uses the pointer without testing
        // it.
        parent_log = &log;
        // Must come before `make`, which creates its windows by the class name.
        platform::user::register_static_class();
        WNDCLASSA cls{};
        cls.lpfnWndProc = &parent_proc;
        cls.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        cls.lpszClassName = "MenusStaticParent";
        RegisterClassA(&cls);
        // A popup without caption or border, so its client area starts at the window's own corner.
        parent = CreateWindowExA(0, "MenusStaticParent", "Parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(parent);
    }
    void TearDown() override { parent_log = nullptr; }

    // `r` holds edges in the parent's client coordinates, not a width and height. For a child
    // window the menu argument carries the control's id, which comes back in the low word of
    // WM_COMMAND.
    HWND make(DWORD style, const char* text, RECT r, int id = 7) {
        return CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               nullptr, nullptr);
    }

    Screen screen;
    ParentLog log;
    HWND parent = nullptr;
};

TEST_F(StaticControl, BlackFrameIsDrawnAndTheParentShowsThrough) {
    const HWND frame = make(SS_BLACKFRAME, "", RECT{10, 10, 110, 60});
    ASSERT_TRUE(frame);
    screen.pump();
    const Window w(frame);
    EXPECT_EQ(w.pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    // The control is 110 - 10 = 100 wide and 60 - 10 = 50 high, so 99, 49 is its last pixel.
    EXPECT_EQ(w.pixel(99, 49), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(w.pixel(50, 25), GetSysColor(COLOR_WINDOW));  // the parent's background
    char name[32] = {};
    GetClassNameA(frame, name, sizeof name);
    EXPECT_STREQ(name, "Static");
    EXPECT_EQ(SendMessageA(frame, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticControl, TextUsesTheParentsColoursAndRepaintsOnSetText) {
    // Switched on before the control exists, so its first paint already asks for the parent's
    // colours.
    log.own_colours = true;
    const HWND label = make(SS_LEFT, "", RECT{10, 10, 200, 40});
    screen.pump();
    const Window w(label);
    EXPECT_EQ(w.picture().count(ink), 0u);
    EXPECT_EQ(w.pixel(5, 5), parent_face);
    // Nothing here invalidates the control; the new text appears only because the control repaints
    // itself when its text changes.
    SetWindowTextA(label, "Hello, world");
    screen.pump();
    EXPECT_GT(w.picture().count(ink), 10u);
    EXPECT_EQ(w.text(), "Hello, world");
}

TEST_F(StaticControl, WithoutParentColoursTheDialogFaceIsUsed) {
    const HWND label = make(SS_CENTER, "Centre", RECT{10, 10, 200, 40});
    screen.pump();
    // Close to the corner, clear of the centred text, so it shows the background.
    EXPECT_EQ(Window(label).pixel(2, 2), GetSysColor(COLOR_3DFACE));
    EXPECT_GT(Window(label).picture().count(GetSysColor(COLOR_WINDOWTEXT)), 5u);
}

TEST_F(StaticControl, DisablingRepaintsEmbossed) {
    const HWND label = make(SS_LEFT, "Disabled soon", RECT{10, 10, 200, 40});
    screen.pump();
    // Enabled text uses no highlight colour, so any found after disabling comes from the
    // embossing.
    EXPECT_EQ(Window(label).picture().count(GetSysColor(COLOR_3DHILIGHT)), 0u);
    EnableWindow(label, FALSE);
    screen.pump();
    EXPECT_GT(Window(label).picture().count(GetSysColor(COLOR_3DHILIGHT)), 5u);
}

// Returns an icon the caller must release with DestroyIcon.
HICON solid_icon(int size, COLORREF colour) {
    const HDC screen_dc = GetDC(nullptr);
    // Made from the screen's DC, because a fresh memory DC holds a monochrome bitmap and would
    // give a monochrome image.
    const HBITMAP image = CreateCompatibleBitmap(screen_dc, size, size);
    ReleaseDC(nullptr, screen_dc);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, image);
    const HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The bitmap is taken out of the DC before the DC is deleted and before the icon is built from
    // it.
    SelectObject(dc, old);
    DeleteDC(dc);
    const HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, image};
    const HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals are still ours to delete.
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

TEST_F(StaticControl, IconControlsTakeTheirIconsSize) {
    const HWND icon_static = make(SS_ICON, "", RECT{10, 10, 100, 100});
    const HICON first = solid_icon(16, RGB(0, 200, 0));
    const HICON second = solid_icon(24, RGB(200, 0, 0));
    // Returns the previous icon, which is 0 the first time; the second call below returns `first`.
    EXPECT_EQ(SendMessageA(icon_static, STM_SETICON, reinterpret_cast<WPARAM>(first), 0), 0);
    // Holds without pumping: the control resizes while it handles the message, and only the
    // painting waits.
    EXPECT_EQ(Window(icon_static).rect().width(), 16);
    EXPECT_EQ(SendMessageA(icon_static, STM_SETICON, reinterpret_cast<WPARAM>(second), 0),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageA(icon_static, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(second));
    EXPECT_EQ(SendMessageA(icon_static, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(second));
    screen.pump();
    const Window w(icon_static);
    EXPECT_EQ(w.rect().width(), 24);
    EXPECT_EQ(w.pixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(w.pixel(23, 23), RGB(200, 0, 0));

    // Centred images leave the control's size alone.
    const HWND centred = make(SS_ICON | SS_CENTERIMAGE, "", RECT{150, 10, 210, 70}, 8);
    SendMessageA(centred, STM_SETICON, reinterpret_cast<WPARAM>(first), 0);
    screen.pump();
    const Window c(centred);
    EXPECT_EQ(c.rect().width(), 60);
    // The 16-pixel icon is centred in 60 pixels, so it covers 22 to 37: the middle shows the icon
    // and 2, 2 the background.
    EXPECT_EQ(c.pixel(30, 30), RGB(0, 200, 0));
    EXPECT_EQ(c.pixel(2, 2), GetSysColor(COLOR_3DFACE));

    // Image messages that do not fit the kind change nothing.
    const HWND text = make(SS_LEFT, "text", RECT{10, 120, 100, 140}, 9);
    EXPECT_EQ(SendMessageA(text, STM_SETICON, reinterpret_cast<WPARAM>(first), 0), 0);
    EXPECT_EQ(SendMessageA(text, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(SendMessageA(icon_static, STM_SETIMAGE, IMAGE_BITMAP, 0), 0);
    // The controls go first, as they still refer to the icons. Icons set by message belong to the
    // test, which destroys them afterwards.
    DestroyWindow(parent);
    DestroyIcon(first);
    DestroyIcon(second);
}

// A 16 x 16 icon resource of one colour, as the resource compiler stores it: the group
// directory and the image (a DIB twice as high: colour rows, then the AND mask).
void add_icon_resource(WORD id, COLORREF colour) {
    using platform::user::resources::Key;
    // 40 bytes of header, 1024 of colour and 64 of mask, 1128 in all. A mask row needs only 2
    // bytes for its 16 bits but is padded to 4. The zero fill leaves the mask clear, along with
    // the header bytes not written below.
    std::vector<std::uint8_t> image(40 + 16 * 16 * 4 + 16 * 4, 0);
    const std::uint8_t header[] = {40, 0, 0, 0, 16, 0, 0, 0, 32, 0, 0, 0, 1, 0, 32, 0};
    std::copy(std::begin(header), std::end(header), image.begin());
    for (int i = 0; i < 16 * 16; ++i) {
        std::uint8_t* pixel = &image[40 + 4 * static_cast<std::size_t>(i)];
        // DIB pixels are stored as blue, green, red, alpha; 0xFF makes the pixel opaque.
        pixel[0] = GetBValue(colour), pixel[1] = GetGValue(colour), pixel[2] = GetRValue(colour), pixel[3] = 0xFF;
    }
    // Splits the size into low and high bytes: 1128 is 0x468, which gives 0x68 and 0x04.
    const auto size = static_cast<std::uint8_t>(image.size() & 0xFF), size_hi = static_cast<std::uint8_t>(image.size() >> 8);
    const std::uint8_t group[] = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, size, size_hi, 0, 0,
                                  static_cast<std::uint8_t>(id + 1), static_cast<std::uint8_t>((id + 1) >> 8)};
    // The image is stored under `id + 1`, the number the group carries in its last two bytes. For
    // 7300 the image is 7301, or 0x1C85, written as 0x85 and 0x1C.
    platform::user::resources::store().add(Key{3, {}}, Key{static_cast<WORD>(id + 1), {}}, 0x409, image);
    platform::user::resources::store().add(Key{14, {}}, Key{id, {}}, 0x409, group);
}

TEST_F(StaticControl, IconNamedByItsTextIsLoadedSizedAndOwned) {
    add_icon_resource(7300, RGB(220, 0, 0));
    const HINSTANCE program = GetModuleHandleA(nullptr);
    // With SS_ICON the text names a resource to load from `program`. The 5 x 5 size is a
    // placeholder that the icon's size replaces.
    const HWND system_size = CreateWindowExA(0, "Static", "#7300", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 5, 5,
                                             parent, nullptr, program, nullptr);
    const HWND own_size = CreateWindowExA(0, "Static", "#7300", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZEIMAGE,
                                          60, 10, 5, 5, parent, nullptr, program, nullptr);
    screen.pump();
    EXPECT_EQ(Window(system_size).rect().width(), GetSystemMetrics(SM_CXICON));
    // SS_REALSIZEIMAGE keeps the resource's own 16 pixels, where the control above uses the system
    // icon size.
    EXPECT_EQ(Window(own_size).rect().width(), 16);
    EXPECT_EQ(Window(own_size).pixel(8, 8), RGB(220, 0, 0));

    const auto icon = reinterpret_cast<HICON>(SendMessageA(own_size, STM_GETICON, 0, 0));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    // GetIconInfo hands out new bitmaps that the caller has to delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyWindow(own_size);
    EXPECT_FALSE(GetIconInfo(icon, &info));  // the control destroyed what it loaded

    // An ordinal given as MAKEINTRESOURCE becomes the control's "#number" text.
    const HWND by_ordinal = CreateWindowExA(0, "Static", MAKEINTRESOURCEA(7300), WS_CHILD | SS_ICON, 110, 10, 5, 5,
                                            parent, nullptr, program, nullptr);
    EXPECT_EQ(Window(by_ordinal).text(), "#7300");
    EXPECT_NE(SendMessageA(by_ordinal, STM_GETICON, 0, 0), 0);

    const HWND missing = CreateWindowExA(0, "Static", "#7399", WS_CHILD | SS_ICON, 10, 60, 5, 5, parent, nullptr,
                                         program, nullptr);
    // A missing resource does not stop the control from being created; it just has no icon.
    ASSERT_TRUE(missing);
    EXPECT_EQ(SendMessageA(missing, STM_GETICON, 0, 0), 0);
}

TEST_F(StaticControl, ClicksReachTheParentUnlessTheControlNotifies) {
    const HWND plain = make(SS_LEFT, "plain", RECT{10, 10, 100, 40}, 11);
    const HWND notifying = make(SS_LEFT | SS_NOTIFY, "notify", RECT{10, 60, 100, 90}, 12);
    screen.pump();
    screen.mouse().click_at(Window(plain).centre());
    EXPECT_EQ(log.clicks, 1);  // transparent to the mouse: the parent is clicked
    EXPECT_TRUE(log.commands.empty());
    screen.mouse().click_at(Window(notifying).centre());
    // Still 1: with SS_NOTIFY the control takes the click itself and sends a command instead.
    EXPECT_EQ(log.clicks, 1);
    ASSERT_EQ(log.commands.size(), 1u);
    EXPECT_EQ(log.commands[0], MAKEWPARAM(12, STN_CLICKED));
    // The notification is sent during the call, so the log can be checked without pumping.
    EnableWindow(notifying, FALSE);
    ASSERT_EQ(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[1], MAKEWPARAM(12, STN_DISABLE));
}

TEST_F(StaticControl, FontIsKeptAndReturned) {
    const HWND label = make(SS_LEFT, "font", RECT{10, 10, 100, 40});
    // A stock font, which needs no deleting. The control has to give back the very same handle.
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessageA(label, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
}

} // namespace
