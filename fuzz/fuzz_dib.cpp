// DIBs (header, colour table, rows) as bitmap resources hold them, and as .bmp files through
// LoadImageA(LR_LOADFROMFILE); every bitmap made is measured, blitted, read back and deleted.
#include "user/resource/dib_bitmap.h"

#include <platform/win32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The process id keeps fuzzer processes running side by side from overwriting each other's file.
// The string is built on first use and kept for the life of the process through the static
// pointer.
const std::string& scratch_path() {
    static const std::string* const path =
        new std::string("/tmp/fuzz_dib_" + std::to_string(getpid()) + ".bmp");
    return *path;
}

// Takes ownership of the bitmap. Null means the input was refused and is fine, but a bitmap that
// was made must report a positive size and must delete successfully.
void use(HBITMAP bitmap) {
    if (!bitmap) return;
    DIBSECTION ds{};
    const int got = GetObjectA(bitmap, sizeof ds, &ds);
    if (got <= 0 || ds.dsBm.bmWidth <= 0 || ds.dsBm.bmHeight <= 0) std::abort();
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateCompatibleBitmap(target, 24, 24);
    HGDIOBJ old_source = SelectObject(source, bitmap);
    HGDIOBJ old_target = SelectObject(target, canvas);
    BitBlt(target, 0, 0, 24, 24, source, 0, 0, SRCCOPY);
    StretchBlt(target, 0, 0, 7, 9, source, 0, 0, ds.dsBm.bmWidth, ds.dsBm.bmHeight, SRCCOPY);
    // The bottom right pixel, which touches the end of the last row a reader of the whole bitmap
    // may reach.
    GetPixel(source, ds.dsBm.bmWidth - 1, ds.dsBm.bmHeight - 1);
    // A bitmap still selected into a DC cannot be deleted, so both go back out before the deletes
    // below.
    SelectObject(source, old_source);
    SelectObject(target, old_target);
    DeleteObject(canvas);
    DeleteDC(target);
    DeleteDC(source);
    if (!DeleteObject(bitmap)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::user::resources::bitmap_from_dib;
    const std::span<const std::uint8_t> dib(data, size);
    // Four bitmaps per input: each flag with the sizes 0 x 0 and 5 x 3.
    for (UINT flags : {UINT{LR_DEFAULTCOLOR}, UINT{LR_CREATEDIBSECTION}}) {
        use(bitmap_from_dib(dib, 0, 0, flags));
        use(bitmap_from_dib(dib, 5, 3, flags));
    }

    // A file is the DIB behind a 14-byte file header.
    if (std::FILE* f = std::fopen(scratch_path().c_str(), "wb")) {
        // Only the signature is set; the file size and the offset to the pixels stay zero.
        const std::uint8_t header[14] = {'B', 'M'};
        const bool written = std::fwrite(header, 1, sizeof header, f) == sizeof header &&
                             std::fwrite(data, 1, size, f) == size;
        // The close comes first in the test so that it happens after a short write too, and so
        // that buffered bytes are on disk before LoadImageA opens the path.
        if (std::fclose(f) == 0 && written)
            use(static_cast<HBITMAP>(
                LoadImageA(nullptr, scratch_path().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    }
    return 0;
}
