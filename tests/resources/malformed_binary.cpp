// Bitmap resources and image files that are malformed or ask for more than is sensible.
#include "gdi/bitmap.h"
#include "gdi/lock.h"
#include "support/little_endian.h"
#include "user/resource/dib_bitmap.h"

#include <platform/win32.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::user::resources::bitmap_from_dib;

using test_support::put16;
using test_support::put32;

struct Header {
    std::uint32_t size = 40;
    std::int32_t width = 2, height = 2;
    unsigned planes = 1, bits = 24;
    std::uint32_t compression = BI_RGB, colours_used = 0;
};

// The header, padded with zeros to its size (a later header's extra fields), then `rest`.
Bytes dib(const Header& h, const Bytes& rest = {}) {
    Bytes b;
    put32(b, h.size);
    put32(b, static_cast<std::uint32_t>(h.width));
    put32(b, static_cast<std::uint32_t>(h.height));
    put16(b, h.planes);
    put16(b, h.bits);
    put32(b, h.compression);
    for (int i = 0; i < 3; ++i) put32(b, 0);
    put32(b, h.colours_used);
    put32(b, 0);
    b.resize(std::max<std::size_t>(b.size(), h.size), 0);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// A DIB whose header claims another size than it has.
Bytes claiming(Bytes b, std::uint32_t header_size) {
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(header_size >> (8 * i));
    return b;
}

Bytes masks() {
    Bytes b;
    for (std::uint32_t m : {0xFF0000u, 0xFF00u, 0xFFu}) put32(b, m);
    return b;
}

std::uint32_t pixel_of(HANDLE bitmap, int x, int y) {
    auto object = platform::gdi::lookup<platform::gdi::Bitmap>(static_cast<HBITMAP>(bitmap));
    auto lock = platform::gdi::lock_drawing();
    return object ? object->surface().pixel(x, y) : 0xDEADBEEF;
}

struct Malformed {
    const char* what;
    Bytes dib;
};

TEST(MalformedBitmap, IsRefusedAsInvalidData) {
    const Bytes two_rows(16, 0x55);
    const Malformed cases[] = {
        // Masks read past the end of a header between the 40-byte one and those holding masks.
        {"bit fields after a 44-byte header", dib({.size = 44, .bits = 32, .compression = BI_BITFIELDS})},
        {"bit fields cut short", dib({.bits = 32, .compression = BI_BITFIELDS}, Bytes(6, 0xFF))},
        {"a colour table past the end", dib({.bits = 24, .colours_used = 1000}, two_rows)},
        {"an indexed table past the end", dib({.bits = 8}, Bytes(100))},
        {"rows past the end", dib({.width = 100, .height = 100}, two_rows)},
        {"header of 39 bytes", claiming(dib({}, two_rows), 39)},
        {"header longer than the data", claiming(dib({}, two_rows), 4000)},
        {"zero width", dib({.width = 0}, two_rows)},
        {"negative width", dib({.width = -2}, two_rows)},
        {"zero height", dib({.height = 0}, two_rows)},
        {"two planes", dib({.planes = 2}, two_rows)},
        {"16 bits", dib({.bits = 16}, two_rows)},
        {"run-length encoded", dib({.bits = 8, .compression = 1}, Bytes(1024 + 8))},
        {"other bit fields", dib({.bits = 32, .compression = BI_BITFIELDS}, Bytes(12 + 16, 0xFF))},
        {"more than 64 M pixels", dib({.width = 16384, .height = -4097, .bits = 1}, Bytes(2048 * 4097))},
        {"shorter than any header", Bytes{12, 0, 0, 0, 1}},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        // An exact-size copy, so AddressSanitizer sees any read past the data.
        const auto copy = std::make_unique<std::uint8_t[]>(c.dib.size());
        std::copy(c.dib.begin(), c.dib.end(), copy.get());
        for (UINT flags : {UINT{LR_DEFAULTCOLOR}, UINT{LR_CREATEDIBSECTION}}) {
            SetLastError(0);
            EXPECT_EQ(bitmap_from_dib({copy.get(), c.dib.size()}, 0, 0, flags), nullptr);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
        }
    }
}

// Layouts that decode, but used to lose their colours to a misplaced table or header.
TEST(MalformedBitmap, TablesAndLongHeadersPlaceTheRows) {
    Bytes hint;  // a two-colour palette hint before 24-bit rows
    put32(hint, 0x111111);
    put32(hint, 0x222222);
    Bytes row = {0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0, 0};
    Bytes rows = row;
    rows.insert(rows.end(), row.begin(), row.end());
    Bytes hinted = hint;
    hinted.insert(hinted.end(), rows.begin(), rows.end());
    Bytes bgrx = {0x03, 0x02, 0x01, 0, 0x06, 0x05, 0x04, 0, 0x03, 0x02, 0x01, 0, 0x06, 0x05, 0x04, 0};
    Bytes v5_masks = masks();  // a 124-byte header holds its masks at 40
    const Bytes v5 = [&] {
        Bytes b = dib({.size = 124, .bits = 32, .compression = BI_BITFIELDS}, bgrx);
        std::copy(v5_masks.begin(), v5_masks.end(), b.begin() + 40);
        return b;
    }();
    const Bytes with_table = dib({.bits = 24, .colours_used = 2}, hinted);
    for (const Bytes* image : {&with_table, &v5}) {
        for (UINT flags : {UINT{LR_DEFAULTCOLOR}, UINT{LR_CREATEDIBSECTION}}) {
            HBITMAP bitmap = bitmap_from_dib(*image, 0, 0, flags);
            ASSERT_NE(bitmap, nullptr) << "flags " << flags;
            EXPECT_EQ(pixel_of(bitmap, 0, 0), 0x010203u);
            EXPECT_EQ(pixel_of(bitmap, 1, 1), 0x040506u);
            EXPECT_TRUE(DeleteObject(bitmap));
        }
    }
}

TEST(MalformedBitmap, HugeRequestsAreRefusedBeforeAnyAllocation) {
    const Bytes one_pixel = dib({.width = 1, .height = 1}, Bytes(4, 0x7F));
    SetLastError(0);
    EXPECT_EQ(bitmap_from_dib(one_pixel, 16384, 16384, LR_DEFAULTCOLOR), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    HBITMAP fine = bitmap_from_dib(one_pixel, 300, 200, LR_DEFAULTCOLOR);
    EXPECT_NE(fine, nullptr);
    DeleteObject(fine);

    // An icon request is bounded like the images themselves, before any file is read.
    for (UINT type : {UINT{IMAGE_ICON}, UINT{IMAGE_CURSOR}}) {
        SetLastError(0);
        EXPECT_EQ(LoadImageA(nullptr, "/nonexistent.ico", type, 5000, 16, LR_LOADFROMFILE), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

// A file's pixel offset may leave a gap after the header, or point inside it (then ignored).
TEST(MalformedBitmap, FilesPlaceTheirRowsAtThePixelOffset) {
    const auto path = std::filesystem::temp_directory_path() / ("malformed_binary_" + std::to_string(getpid()) + ".bmp");
    for (std::uint32_t offset : {14u + 40 + 4, 0u, 20u}) {
        SCOPED_TRACE(offset);
        const std::uint32_t gap = offset > 54 ? offset - 54 : 0;
        Bytes file = {'B', 'M'};
        put32(file, 54 + gap + 4);
        put32(file, 0);
        put32(file, offset);
        const Bytes body = dib({.width = 1, .height = 1}, Bytes(gap, 0xEE));
        file.insert(file.end(), body.begin(), body.end());
        file.insert(file.end(), {0x03, 0x02, 0x01, 0});
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<std::streamsize>(file.size()));
        HANDLE bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        EXPECT_EQ(pixel_of(bitmap, 0, 0), 0x010203u);
        DeleteObject(bitmap);
    }
    std::filesystem::remove(path);
}

// Names that are no regular file: a directory and a device that never ends.
TEST(MalformedBitmap, FilesThatAreNoFilesAreNotRead) {
    const std::string directory = std::filesystem::temp_directory_path().string();
    for (const char* path : {directory.c_str(), "/dev/zero"}) {
        for (UINT type : {UINT{IMAGE_BITMAP}, UINT{IMAGE_ICON}}) {
            SetLastError(0);
            EXPECT_EQ(LoadImageA(nullptr, path, type, 0, 0, LR_LOADFROMFILE), nullptr) << path;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << path;
        }
    }
}

} // namespace
