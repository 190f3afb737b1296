// BITMAP: a .bmp file without its 14-byte file header, as the platform stores bitmaps.
#include "statements.h"

namespace rc {

void compile_bitmap(Parser& p, const Header& h) {
    Location where;
    std::vector<std::uint8_t> file = p.file("a bitmap file name", where);
    constexpr std::size_t file_header = 14;
    if (file.size() < file_header + 12 || file[0] != 'B' || file[1] != 'M') {
        fail(where, "not a bitmap (.bmp) file");
    }
    const std::uint32_t info_size = static_cast<std::uint32_t>(file[14] | (file[15] << 8) | (file[16] << 16)) |
                                    static_cast<std::uint32_t>(file[17]) << 24;
    if (info_size < 12 || info_size > file.size() - file_header) fail(where, "not a bitmap (.bmp) file: bad header size");
    file.erase(file.begin(), file.begin() + file_header);
    p.resources().add(Resource{ResourceId::number(rt::bitmap), h.name, h.language, std::move(file), h.where});
}

} // namespace rc
