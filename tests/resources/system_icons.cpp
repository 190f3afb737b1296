// The system's own icons: LoadIconA(NULL, IDI_*), shared, and the ones message boxes show.
#include <gtest/gtest.h>

#include <platform/win32.h>

namespace {

// Loads the predefined icons and checks their identity, lifetime and appearance. A Look pairs an
// icon with one pixel and its expected colour; drawn_at() paints the icon on grey in memory and
// reads that pixel, so a grey result means the icon is transparent there. The second test asks for
// names and kinds that must not be found.
struct Look {
    LPCSTR name;
    POINT at;
    COLORREF colour;  // what DrawIconEx leaves there on a grey background
};

COLORREF drawn_at(HICON icon, POINT at) {
    const HDC dc = CreateCompatibleDC(nullptr);
    // At 32 bits a pixel the canvas keeps colours exactly. The bitmap a new memory DC starts with
    // is a single monochrome pixel.
    const HBITMAP canvas = CreateBitmap(32, 32, 1, 32, nullptr);
    const HGDIOBJ old = SelectObject(dc, canvas);
    const HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    const RECT all{0, 0, 32, 32};
    FillRect(dc, &all, grey);
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, so the sampled
    // points are not scaled.
    DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteObject(canvas);
    DeleteDC(dc);
    return colour;
}

TEST(SystemIcons, EachHasItsLookAndIsSharedAndLastsThroughDestroyIcon) {
    const Look looks[] = {
        {IDI_APPLICATION, {16, 6}, RGB(0, 0, 128)},    // the title bar
        {IDI_APPLICATION, {16, 20}, RGB(255, 255, 255)},
        {IDI_APPLICATION, {0, 0}, RGB(128, 128, 128)},  // transparent corner
        {IDI_HAND, {16, 3}, RGB(255, 0, 0)},
        {IDI_QUESTION, {16, 3}, RGB(255, 255, 255)},
        {IDI_EXCLAMATION, {16, 28}, RGB(255, 255, 0)},
        {IDI_EXCLAMATION, {2, 2}, RGB(128, 128, 128)},
        {IDI_ASTERISK, {16, 3}, RGB(255, 255, 255)},
    };
    for (const Look& look : looks) {
        const HICON icon = LoadIconA(nullptr, look.name);
        // The name is a number carried in a pointer; printing it as a string would read from an
        // invalid address.
        ASSERT_NE(icon, nullptr) << reinterpret_cast<UINT_PTR>(look.name);
        EXPECT_EQ(LoadIconA(nullptr, look.name), icon);
        EXPECT_EQ(drawn_at(icon, look.at), look.colour) << reinterpret_cast<UINT_PTR>(look.name);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP mask{};
        GetObjectA(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, 32);
        // An icon's hotspot is its centre, 32 / 2 = 16.
        EXPECT_EQ(info.xHotspot, 16u);
        // Each GetIconInfo call makes new bitmaps that belong to the caller, so both calls in this
        // loop are followed by deletes.
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        EXPECT_TRUE(DestroyIcon(icon));
        EXPECT_TRUE(GetIconInfo(icon, &info)) << "a shared icon survives DestroyIcon";
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
    }
    EXPECT_EQ(LoadIconA(nullptr, IDI_ERROR), LoadIconA(nullptr, IDI_HAND));
    EXPECT_EQ(LoadIconA(nullptr, IDI_WARNING), LoadIconA(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(LoadIconA(nullptr, IDI_INFORMATION), LoadIconA(nullptr, IDI_ASTERISK));
    EXPECT_EQ(LoadIconA(nullptr, IDI_WINLOGO), LoadIconA(nullptr, IDI_APPLICATION));
}

TEST(SystemIcons, OtherNamesAndKindsAreNotThere) {
    struct Case {
        LPCSTR name;
        UINT type;
    };
    // An ordinal with no icon, the constant's name spelled as a string, and a valid ordinal asked
    // for as a bitmap.
    const Case cases[] = {{MAKEINTRESOURCEA(32519), IMAGE_ICON}, {"IDI_APPLICATION", IMAGE_ICON},
                          {IDI_HAND, IMAGE_BITMAP}};
    for (const Case& c : cases) {
        // Cleared so that the code read below must come from this call.
        SetLastError(0);
        EXPECT_EQ(LoadImageA(nullptr, c.name, c.type, 0, 0, LR_SHARED), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    }
}

} // namespace
