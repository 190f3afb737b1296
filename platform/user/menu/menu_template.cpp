// Two layouts, told apart by the header's version word; the header's second word is the
// offset of the first item, counted from the end of that word.
// - Standard (version 0): each item is `WORD flags`, `WORD id` unless MF_POPUP, zero-terminated
//   UTF-16 text; a popup's items follow it, and the last item of every level has MF_END.
// - Extended (version 1): each item starts on a DWORD boundary with `DWORD type` (MFT_*),
//   `DWORD state` (MFS_*), `DWORD id`, `WORD flags` (0x01 popup, 0x80 last), the text; a
//   popup's items follow a DWORD help id, also DWORD aligned.
#include "user/menu/menu_template.h"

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

constexpr WORD extended_popup = 0x01;
constexpr WORD extended_last = 0x80;

class Reader {
public:
    Reader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::optional<WORD> word() {
        if (size_ - offset_ < 2) return std::nullopt;
        const WORD value = static_cast<WORD>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
        offset_ += 2;
        return value;
    }

    std::optional<DWORD> dword() {
        const auto low = word();
        const auto high = low ? word() : std::nullopt;
        if (!high) return std::nullopt;
        return *low | (static_cast<DWORD>(*high) << 16);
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

    // To the next DWORD boundary, counted from the start of the template.
    bool align() { return skip((4 - offset_ % 4) % 4); }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

// Appends one item. A popup's new menu is attached first, so that a failure later destroys
// it with its parent; it is returned for its items to be read into.
std::optional<HMENU> add_item(HMENU menu, UINT flags, UINT id, const std::string& text, bool popup) {
    flags &= item_flag_mask;
    if (!popup) {
        // The resource compiler writes MENUITEM SEPARATOR as id 0 with no text.
        if (id == 0 && text.empty()) flags |= MF_SEPARATOR;
        if (!AppendMenuA(menu, flags & ~static_cast<UINT>(MF_POPUP), id, text.c_str())) return std::nullopt;
        return HMENU{};
    }
    const HMENU sub = new_menu(true);
    if (!sub) return std::nullopt;
    // The layout makes this item a popup whatever its flags say: a separator bit would leave
    // the new menu attached to nothing.
    flags = (flags | MF_POPUP) & ~static_cast<UINT>(MF_SEPARATOR);
    if (!AppendMenuA(menu, flags, reinterpret_cast<UINT_PTR>(sub), text.c_str())) {
        DestroyMenu(sub);
        return std::nullopt;
    }
    return sub;
}

// Reads one level's items into `menu`, up to the item marked last.
bool read_standard(Reader& in, HMENU menu, int depth) {
    if (depth > max_depth) return false;
    for (;;) {
        const auto flags = in.word();
        if (!flags) return false;
        const bool popup = (*flags & MF_POPUP) != 0;
        const std::optional<WORD> id = popup ? WORD{0} : in.word();
        if (!id) return false;
        const auto text = in.text();
        if (!text) return false;
        const auto sub = add_item(menu, *flags, *id, *text, popup);
        if (!sub || (popup && !read_standard(in, *sub, depth + 1))) return false;
        if (*flags & MF_END) return true;
    }
}

bool read_extended(Reader& in, HMENU menu, int depth) {
    if (depth > max_depth) return false;
    for (;;) {
        if (!in.align()) return false;
        const auto type = in.dword();
        const auto state = type ? in.dword() : std::nullopt;
        const auto id = state ? in.dword() : std::nullopt;
        const auto flags = id ? in.word() : std::nullopt;
        const auto text = flags ? in.text() : std::nullopt;
        if (!text) return false;
        const bool popup = (*flags & extended_popup) != 0;
        // MFT_* and MFS_* share their bits with the MF_* flags they stand for.
        const auto sub = add_item(menu, *type | *state, popup ? 0 : *id, *text, popup);
        if (!sub) return false;
        if (popup && !(in.align() && in.dword() && read_extended(in, *sub, depth + 1))) return false;
        if (*flags & extended_last) return true;
    }
}

} // namespace

HMENU menu_from_template(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes) return fail<HMENU>(ERROR_INVALID_PARAMETER);
    Reader in(bytes, size);
    const auto version = in.word();
    const auto offset = in.word();
    // The extended header goes on with a DWORD help id, which the offset must pass over.
    const WORD help_id_size = version == 1 ? 4 : 0;
    if (!version || !offset || *version > 1 || *offset < help_id_size || !in.skip(*offset))
        return fail<HMENU>(ERROR_INVALID_DATA);
    const HMENU menu = new_menu(false);
    if (!menu) return nullptr;
    if (!(*version == 0 ? read_standard(in, menu, 0) : read_extended(in, menu, 0))) {
        DestroyMenu(menu);
        return fail<HMENU>(ERROR_INVALID_DATA);
    }
    return menu;
}

} // namespace platform::user

HMENU LoadMenuIndirectA(const void* menu_template) {
    return platform::user::menu_from_template(static_cast<const std::uint8_t*>(menu_template),
                                              platform::user::unbounded_menu_template_size);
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
