// LoadImageA and the shorthand LoadIconA, LoadCursorA and LoadBitmapA: icons and cursors from
// their group directories, bitmaps from their DIBs, or either from a file.
#include "user/input/cursors.h"
#include "user/resource/dib_bitmap.h"
#include "user/resource/icon_directory.h"
#include "user/resource/module.h"
#include "user/resource/resource_store.h"
#include "user/resource/system_icons.h"

#include "gdi/icon/ico_decoder.h"
#include "gdi/icon/icon_object.h"
#include "kernel/fail.h"

#include <platform/win32/gdi.h>
#include <platform/win32/resource.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <tuple>

namespace platform::user::resources {
namespace {

// LR_SHARED images: one per resource and size, kept for the life of the process, so every
// LoadIcon of an icon gives the same handle.
class SharedImages {
public:
    template <class Load>
    HANDLE get(UINT type, const Key& name, int cx, int cy, Load&& load) {
        std::lock_guard lock(mutex_);
        const auto key = std::make_tuple(type, name.ordinal, name.name, cx, cy);
        if (auto it = images_.find(key); it != images_.end()) return it->second;
        HANDLE image = load();
        if (image) images_.emplace(key, image);
        return image;
    }

private:
    std::mutex mutex_;
    std::map<std::tuple<UINT, WORD, std::string, int, int>, HANDLE> images_;
};

SharedImages& shared_images() {
    static SharedImages* const instance = new SharedImages;
    return *instance;
}

HICON icon_from(gdi::IconImage image, int cx, int cy, bool shared) {
    const int width = cx > 0 ? cx : image.width, height = cy > 0 ? cy : image.height;
    if (width != image.width || height != image.height) image = gdi::scaled(image, width, height);
    HICON icon = gdi::create_icon(image, shared);
    return icon ? icon : platform::fail<HICON>(ERROR_NOT_ENOUGH_MEMORY);
}

// The sizes an icon or cursor is wanted at; 0 is its own size.
std::pair<int, int> wanted_size(bool cursor, int cx, int cy, UINT flags) {
    if (!(flags & LR_DEFAULTSIZE)) return {cx, cy};
    return {cx ? cx : GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON),
            cy ? cy : GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON)};
}

HICON load_icon(const Key& name, bool cursor, int cx, int cy, UINT flags) {
    const auto [width, height] = wanted_size(cursor, cx, cy, flags);
    const Found group = store().find(key_of(cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON), name);
    if (!group.entry) return platform::fail<HICON>(static_cast<DWORD>(group.missing));
    const auto images = read_group(group.entry->data, !cursor);
    if (!images) return platform::fail<HICON>(ERROR_INVALID_DATA);
    const Key image_type = key_of(cursor ? RT_CURSOR : RT_ICON), image_id{best_image(*images, width, height, flags).id, {}};
    Found image = store().find(image_type, image_id, group.entry->language);
    if (!image.entry) image = store().find(image_type, image_id);
    if (!image.entry) return platform::fail<HICON>(ERROR_RESOURCE_NAME_NOT_FOUND);
    auto decoded = cursor ? gdi::decode_cursor_image(image.entry->data) : gdi::decode_icon_image(image.entry->data);
    if (!decoded) return platform::fail<HICON>(ERROR_INVALID_DATA);
    return icon_from(std::move(*decoded), width, height, (flags & LR_SHARED) != 0);
}

// Icons and cursors are at most 1024 pixels a side, as decoded; a larger request would only
// stretch one into a huge copy.
constexpr int max_icon_side = 1024;
// The largest bitmap the loader takes (64 M pixels of 4 bytes) with room for its headers;
// anything longer, or a file that never ends, is not read into memory.
constexpr std::streamsize max_file_size = (std::streamsize{1} << 28) + (1 << 16);

std::optional<std::vector<std::uint8_t>> read_file(LPCSTR path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    constexpr std::streamsize chunk = 1 << 16;
    while (in && static_cast<std::streamsize>(bytes.size()) <= max_file_size) {
        const std::size_t had = bytes.size();
        bytes.resize(had + chunk);
        in.read(reinterpret_cast<char*>(bytes.data() + had), chunk);
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
    }
    if (static_cast<std::streamsize>(bytes.size()) > max_file_size || in.bad()) return std::nullopt;
    return bytes;
}

HANDLE load_file(LPCSTR path, UINT type, int cx, int cy, UINT flags) {
    if (IS_INTRESOURCE(path)) return platform::fail<HANDLE>(ERROR_INVALID_PARAMETER);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return platform::fail<HANDLE>(ERROR_FILE_NOT_FOUND);
    const auto bytes = read_file(path);
    if (!bytes) return platform::fail<HANDLE>(ERROR_INVALID_DATA);
    if (type == IMAGE_BITMAP) {
        constexpr std::size_t file_header = 14;
        if (bytes->size() < file_header || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') return platform::fail<HANDLE>(ERROR_INVALID_DATA);
        // bfOffBits: where the rows start, counted from the start of the file.
        const std::uint32_t rows_at = static_cast<std::uint32_t>((*bytes)[10] | ((*bytes)[11] << 8) | ((*bytes)[12] << 16)) |
                                      (static_cast<std::uint32_t>((*bytes)[13]) << 24);
        return bitmap_from_dib(std::span<const std::uint8_t>(*bytes).subspan(file_header), cx, cy, flags,
                               rows_at > file_header ? rows_at - file_header : 0);
    }
    const auto [width, height] = wanted_size(type == IMAGE_CURSOR, cx, cy, flags);
    auto image = gdi::decode_ico(*bytes, width, height);
    if (!image || image->cursor != (type == IMAGE_CURSOR)) return platform::fail<HANDLE>(ERROR_INVALID_DATA);
    return icon_from(std::move(*image), width, height, false);
}

HANDLE load_resource(LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    const Key key = key_of(name);
    auto load = [&]() -> HANDLE {
        if (type != IMAGE_BITMAP) return load_icon(key, type == IMAGE_CURSOR, cx, cy, flags);
        const Found found = store().find(key_of(RT_BITMAP), key);
        if (!found.entry) return platform::fail<HANDLE>(static_cast<DWORD>(found.missing));
        return bitmap_from_dib(found.entry->data, cx, cy, flags);
    };
    return (flags & LR_SHARED) ? shared_images().get(type, key, cx, cy, load) : load();
}

} // namespace
} // namespace platform::user::resources

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    using namespace platform::user::resources;
    if (type > IMAGE_CURSOR || cx < 0 || cy < 0 || !name) return platform::fail<HANDLE>(ERROR_INVALID_PARAMETER);
    if (type != IMAGE_BITMAP && (cx > max_icon_side || cy > max_icon_side))
        return platform::fail<HANDLE>(ERROR_INVALID_PARAMETER);
    if (flags & LR_LOADFROMFILE) return load_file(name, type, cx, cy, flags);
    // NULL asks for the system's own images: its cursors and icons, not its bitmaps.
    if (!instance) {
        if (type == IMAGE_CURSOR)
            if (HCURSOR cursor = platform::user::system_cursor(name)) return cursor;
        if (type == IMAGE_ICON)
            if (HICON icon = system_icon(name)) return icon;
        return platform::fail<HANDLE>(ERROR_RESOURCE_NAME_NOT_FOUND);
    }
    if (!is_program(instance, false)) return platform::fail<HANDLE>(ERROR_INVALID_HANDLE);
    return load_resource(name, type, cx, cy, flags);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return static_cast<HCURSOR>(LoadImageA(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    return static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}
