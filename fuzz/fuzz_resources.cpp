// A resource store filled from the input, and the readers of what resources hold: string
// blocks, icon and cursor group directories with the images they name, bitmaps; plus the
// find / lock / size calls given made-up handles. The store is this input's own, so nothing
// piles up from one input to the next.
#include "gdi/icon/ico_decoder.h"
#include "gdi/icon/icon_object.h"
#include "user/resource/dib_bitmap.h"
#include "user/resource/icon_directory.h"
#include "user/resource/resource_store.h"
#include "user/resource/string_resource.h"
#include "user/resource/utf16.h"

#include <platform/win32.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace platform::user::resources;

const std::array<Key, 8> types = {Key{6, {}},  Key{14, {}}, Key{3, {}}, Key{12, {}},
                                  Key{1, {}},  Key{2, {}},  Key{0, "WAVE"}, Key{0, "#7"}};
constexpr std::array<WORD, 4> languages = {0x0409, 0x0000, 0x0809, 0x0407};

void use_icon(HICON icon) {
    if (!icon) return;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(dc, 20, 20);
    HGDIOBJ old = SelectObject(dc, target);
    DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    DestroyIcon(icon);
}

void read_strings(std::span<const std::uint8_t> block) {
    for (unsigned slot = 0; slot < 16; ++slot) {
        const auto text = string_in_block(block, slot);
        if (!text) continue;
        const std::string utf8 = utf8_of(*text);
        for (std::size_t max : {std::size_t{0}, std::size_t{1}, std::size_t{5}, utf8.size()})
            if (utf8_prefix(utf8, max) > max) std::abort();
    }
}

// What LoadImageA does with a group: choose an image, find it, decode it.
void read_group_of(const Store& store, const Entry& group, bool icon) {
    const auto images = read_group(group.data, icon);
    if (!images) return;
    for (int side : {0, 16, 48}) {
        const GroupImage& chosen = best_image(*images, side, side, 0);
        const Found image = store.find(Key{static_cast<WORD>(icon ? 3 : 1), {}}, Key{chosen.id, {}});
        if (!image.entry) continue;
        auto decoded = icon ? platform::gdi::decode_icon_image(image.entry->data)
                            : platform::gdi::decode_cursor_image(image.entry->data);
        if (decoded) use_icon(platform::gdi::create_icon(*decoded));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Records: type, name and language selectors, a 16-bit length, the bytes.
    Store store;
    std::span<const std::uint8_t> in(data, size);
    while (in.size() >= 5) {
        const Key& type = types[in[0] % types.size()];
        const Key name{static_cast<WORD>(in[1] % 8), {}};
        const WORD language = languages[in[2] % languages.size()];
        const std::size_t length = std::min<std::size_t>(in[3] | (in[4] << 8), in.size() - 5);
        store.add(type, name, language, in.subspan(5, length));
        in = in.subspan(5 + length);
    }

    for (const Key& type : types) {
        for (WORD ordinal = 0; ordinal < 8; ++ordinal) {
            const Found found = store.find(type, Key{ordinal, {}});
            if (!found.entry) continue;
            if (store.entry_of(store.handle_of(found.entry)) != found.entry ||
                store.entry_of_data(store.data_handle_of(found.entry)) != found.entry)
                std::abort();
            store.find(type, Key{ordinal, {}}, found.entry->language);
            const auto bytes = found.entry->data;
            switch (type.ordinal) {
            case 6: read_strings(bytes); break;
            case 14: read_group_of(store, *found.entry, true); break;
            case 12: read_group_of(store, *found.entry, false); break;
            case 2:
                if (HBITMAP b = bitmap_from_dib(bytes, 0, 0, 0)) DeleteObject(b);
                break;
            default: break;
            }
        }
    }

    // Handles made up from the input are recognised as foreign, never followed.
    if (size >= sizeof(std::uintptr_t)) {
        std::uintptr_t value;
        std::memcpy(&value, data, sizeof value);
        HMODULE module = GetModuleHandleA(nullptr);
        const auto resource = reinterpret_cast<HRSRC>(value);
        SizeofResource(module, resource);
        if (HGLOBAL loaded = LoadResource(module, resource)) LockResource(loaded);
        LockResource(reinterpret_cast<HGLOBAL>(value));
    }
    return 0;
}
