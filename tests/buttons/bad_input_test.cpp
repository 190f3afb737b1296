// Messages a button cannot act on are answered and change nothing; images it is handed are
// shown, and bad ones are not.
#include <cstdint>

#include "button_fixture.h"

namespace button_test {
namespace {

TEST_F(ButtonTest, UnusableRequestsChangeNothing) {
    const HWND button = make(BS_PUSHBUTTON | BS_BITMAP);
    const HANDLE bogus = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x7777));
    EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, 5, reinterpret_cast<LPARAM>(bogus)), 0);
    EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    // A handle that is no bitmap is kept but shows nothing.
    SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bogus));
    SendMessageA(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bogus), 0);
    screen.pump();
    EXPECT_EQ(Window(button).pixel(50, 15), GetSysColor(COLOR_3DFACE));
    SendMessageA(button, BM_SETSTYLE, 0xFFFFFFFF, 0);
    EXPECT_EQ(Window(button).style() & BS_TYPEMASK, static_cast<DWORD>(BS_TYPEMASK));
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    SendMessageA(button, WM_LBUTTONUP, 0, 0);  // a release with no press
    SendMessageA(button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_TRUE(log.notices.empty());
    DestroyWindow(button);
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 0);
    EXPECT_EQ(SendMessageA(button, BM_CLICK, 0, 0), 0);
    EXPECT_TRUE(log.notices.empty());
}

TEST_F(ButtonTest, BitmapLabelIsCentredAndReturnedToItsOwner) {
    std::uint32_t red[10 * 10];
    for (auto& pixel : red) pixel = 0x00FF0000;
    const HBITMAP bitmap = CreateBitmap(10, 10, 1, 32, red);
    ASSERT_TRUE(bitmap);
    const HWND button = make(BS_PUSHBUTTON | BS_BITMAP);
    EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0), 0);
    screen.pump();
    const Picture p = Window(button).picture();
    EXPECT_EQ(p.count(RGB(255, 0, 0)), 100u);
    EXPECT_EQ(p.at(45, 10), RGB(255, 0, 0));
    EXPECT_EQ(p.at(54, 19), RGB(255, 0, 0));
    DestroyWindow(button);
    EXPECT_TRUE(DeleteObject(bitmap)); // still the caller's
}

} // namespace
} // namespace button_test
