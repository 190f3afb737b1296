// Template: WORD version 0, WORD offset to the items (counted from the end of the header), then
// items, each `WORD flags`, `WORD id` unless MF_POPUP, and zero-terminated UTF-16 text; a
// popup's items follow it, and the last item of every level has MF_END.
#include "user/menu/menu_template.h"

#include <limits>
#include <optional>
#include <string>

#include <platform/win32/menu.h>
#include <platform/win32/resource.h>

#include "kernel/fail.h"
#include "user/menu/menu_table.h"
#include "user/resource/utf16.h"

namespace platform::user {

namespace {

// Deeper nesting than any real menu has; a template claiming more is taken as malformed.
constexpr int max_depth = 32;

class Reader {
public:
    Reader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::optional<WORD> word() {
        if (size_ - offset_ < 2) return std::nullopt;
        const WORD value = static_cast<WORD>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
        offset_ += 2;
        return value;
    }

    std::optional<std::string> text() {
        std::u16string units;
        while (const auto unit = word()) {
            if (*unit == 0) return resources::utf8_of(units);
            units += static_cast<char16_t>(*unit);
        }
        return std::nullopt;
    }

    bool skip(std::size_t n) {
        if (size_ - offset_ < n) return false;
        offset_ += n;
        return true;
    }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

// Reads one level's items into `menu`, up to the item with MF_END.
bool read_items(Reader& in, HMENU menu, int depth) {
    if (depth > max_depth) return false;
    for (;;) {
        const auto flags = in.word();
        if (!flags) return false;
        const bool popup = (*flags & MF_POPUP) != 0;
        std::optional<WORD> id = popup ? WORD{0} : in.word();
        if (!id) return false;
        const auto text = in.text();
        if (!text) return false;

        UINT item_flags = *flags & item_flag_mask;
        UINT_PTR item = *id;
        if (popup) {
            const HMENU sub = new_menu(true);
            if (!sub) return false;
            item = reinterpret_cast<UINT_PTR>(sub);
            // Attached first so that a failure below destroys it with its parent.
            if (!AppendMenuA(menu, item_flags, item, text->c_str())) {
                DestroyMenu(sub);
                return false;
            }
            if (!read_items(in, sub, depth + 1)) return false;
        } else {
            // The resource compiler writes MENUITEM SEPARATOR as id 0 with no text.
            if (*id == 0 && text->empty()) item_flags |= MF_SEPARATOR;
            if (!AppendMenuA(menu, item_flags, item, text->c_str())) return false;
        }
        if (*flags & MF_END) return true;
    }
}

} // namespace

HMENU menu_from_template(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes) return fail<HMENU>(ERROR_INVALID_PARAMETER);
    Reader in(bytes, size);
    const auto version = in.word();
    const auto offset = in.word();
    if (!version || !offset || *version != 0 || !in.skip(*offset))
        return fail<HMENU>(ERROR_INVALID_DATA);
    const HMENU menu = new_menu(false);
    if (!menu) return nullptr;
    if (!read_items(in, menu, 0)) {
        DestroyMenu(menu);
        return fail<HMENU>(ERROR_INVALID_DATA);
    }
    return menu;
}

} // namespace platform::user

HMENU LoadMenuIndirectA(const void* menu_template) {
    // The platform's call has no size: the template is read until its last MF_END.
    return platform::user::menu_from_template(static_cast<const std::uint8_t*>(menu_template),
                                              std::numeric_limits<std::size_t>::max());
}

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
    const HRSRC found = FindResourceA(instance, name, RT_MENU);
    if (!found) return nullptr;
    const HGLOBAL data = LoadResource(instance, found);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) return nullptr;
    return platform::user::menu_from_template(static_cast<const std::uint8_t*>(bytes),
                                              SizeofResource(instance, found));
}
