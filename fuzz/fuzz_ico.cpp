// .ico / .cur files through LoadImageA(LR_LOADFROMFILE), and the same bytes as one RT_ICON or
// RT_CURSOR image; whatever loads is drawn, taken apart with GetIconInfo and destroyed.
#include "gdi/icon/ico_decoder.h"
#include "gdi/icon/icon_object.h"

#include <platform/win32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& scratch_path() {
    static const std::string* const path =
        new std::string("/tmp/fuzz_ico_" + std::to_string(getpid()) + ".ico");
    return *path;
}

// Takes ownership of the icon; null means the input was refused. An icon that was created must
// also be destroyed successfully.
void use(HICON icon) {
    if (!icon) return;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ old = SelectObject(dc, target);
    // A size of 0 without DI_DEFAULTSIZE draws the icon at its own size. The next call stretches
    // the mask alone to 37 x 5.
    DrawIconEx(dc, 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc, 0, 0, icon, 37, 5, 0, nullptr, DI_MASK);
    ICONINFO info{};
    if (GetIconInfo(icon, &info)) {
        BITMAP bm{};
        // A monochrome icon has no colour bitmap; its mask then holds both halves.
        if (info.hbmColor) GetObjectA(info.hbmColor, sizeof bm, &bm);
        GetObjectA(info.hbmMask, sizeof bm, &bm);
        // GetIconInfo hands out new bitmaps that belong to the caller, so they would leak if not
        // deleted here.
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    if (!DestroyIcon(icon)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    if (std::FILE* f = std::fopen(scratch_path().c_str(), "wb")) {
        const bool written = std::fwrite(data, 1, size, f) == size;
        if (std::fclose(f) == 0 && written) {
            // The third byte is the low byte of the header's type field, 2 for cursors. Other
            // values, and files too short to have one, are loaded as icons.
            const UINT type = size > 2 && data[2] == 2 ? IMAGE_CURSOR : IMAGE_ICON;
            for (int side : {0, 16, 48})
                use(static_cast<HICON>(LoadImageA(nullptr, scratch_path().c_str(), type, side, side,
                                                  LR_LOADFROMFILE)));
        }
    }

    // The same bytes as the single images icon and cursor resources hold.
    if (auto image = platform::gdi::decode_icon_image(bytes)) use(platform::gdi::create_icon(*image));
    // A cursor resource puts its hotspot, two 16-bit values, before the image, so these bytes are
    // read at a different offset than for an icon.
    if (auto image = platform::gdi::decode_cursor_image(bytes)) use(platform::gdi::create_icon(*image));
    return 0;
}
