// String resources: string `id` lives in RT_STRING block id / 16 + 1, entry id % 16; a block
// is 16 strings, each a length and that many UTF-16 units.
#include "user/resource/module.h"
#include "user/resource/resource_store.h"
#include "user/resource/string_resource.h"
#include "user/resource/utf16.h"

#include "kernel/fail.h"

#include <platform/win32/resource.h>

#include <cstring>

namespace platform::user::resources {

// Walks the block from the front, because entries vary in size and carry no offsets: each skipped
// string moves `at` past its length word and text. For slot 1 after a two-unit string, `at` goes
// 0, 2, 6, and the next length is read at 6.
std::optional<std::u16string> string_in_block(std::span<const std::uint8_t> block, unsigned slot) {
    std::size_t at = 0;
    for (unsigned i = 0;; ++i) {
        if (at + 2 > block.size()) return std::nullopt;
        const std::size_t length = block[at] | (block[at + 1] << 8);
        at += 2;
        // Checked for skipped strings as well, so a truncated block ends the walk instead of being
        // read past its end.
        if (at + 2 * length > block.size()) return std::nullopt;
        if (i == slot) return utf16_at(block.subspan(at), length);
        at += 2 * length;
    }
}

std::optional<std::string> string_resource(UINT id) {
    // Larger ids are refused before the block number is narrowed to a WORD; the largest accepted,
    // 0xFFFF, gives block 4096. Id 17 gives block 2, slot 1.
    if (id > 0xFFFF) return platform::fail(ERROR_RESOURCE_NAME_NOT_FOUND, std::optional<std::string>());
    const Found found = store().find(key_of(RT_STRING), Key{static_cast<WORD>(id / 16 + 1), {}});
    if (!found.entry) return platform::fail(static_cast<DWORD>(found.missing), std::optional<std::string>());
    const std::optional<std::u16string> text = string_in_block(found.entry->data, id % 16);
    if (!text || text->empty()) return platform::fail(ERROR_RESOURCE_NAME_NOT_FOUND, std::optional<std::string>());
    return utf8_of(*text);
}

} // namespace platform::user::resources

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int buffer_max) {
    using namespace platform::user::resources;
    if (!is_program(instance, true)) return platform::fail<int>(ERROR_INVALID_HANDLE, 0);
    if (!buffer || buffer_max <= 0) return platform::fail<int>(ERROR_INVALID_PARAMETER, 0);
    // Cleared before the lookup, so a failed one leaves the caller an empty string.
    buffer[0] = '\0';
    const std::optional<std::string> text = string_resource(id);
    if (!text) return 0;
    // One byte is held back for the terminator; text that is too long is cut between characters.
    const std::size_t n = utf8_prefix(*text, static_cast<std::size_t>(buffer_max) - 1);
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
