// BITMAP: a .bmp file without its 14-byte file header, as the platform stores bitmaps.
#include "statements.h"

namespace rc {
namespace {

constexpr std::size_t file_header = 14;

std::uint32_t read_u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16)) |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Where the colour table ends, counted from the info header, as a reader of the resource
// finds it: the header, BI_BITFIELDS masks after a 40-byte header, then the table.
std::uint64_t colour_table_end(const std::vector<std::uint8_t>& file, std::uint32_t info_size) {
    const std::size_t info = file_header;
    if (info_size == 12) {
        const unsigned bits = file[info + 10] | (file[info + 11] << 8);
        return 12 + (bits <= 8 ? 3ull << bits : 0);
    }
    if (info_size < 40) return info_size;
    constexpr std::uint32_t bi_bitfields = 3;
    const unsigned bits = file[info + 14] | (file[info + 15] << 8);
    const std::uint32_t compression = read_u32(file, info + 16), used = read_u32(file, info + 32);
    const std::uint64_t entries = bits > 8 ? used : used && used < (1u << bits) ? used : 1u << bits;
    return info_size + (info_size == 40 && compression == bi_bitfields ? 12 : 0) + 4 * entries;
}

} // namespace

void compile_bitmap(Parser& p, const Header& h) {
    Location where;
    std::vector<std::uint8_t> file = p.file("a bitmap file name", where);
    if (file.size() < file_header + 12 || file[0] != 'B' || file[1] != 'M') {
        fail(where, "not a bitmap (.bmp) file");
    }
    const std::uint32_t info_size = read_u32(file, 14);
    if (info_size < 12 || info_size > file.size() - file_header) fail(where, "not a bitmap (.bmp) file: bad header size");
    // The resource keeps no pixel offset: its rows must follow the colour table, so a gap the
    // file leaves before them is dropped.
    const std::uint64_t rows = read_u32(file, 10), table_end = file_header + colour_table_end(file, info_size);
    if (rows > table_end && rows <= file.size()) {
        file.erase(file.begin() + static_cast<std::ptrdiff_t>(table_end), file.begin() + static_cast<std::ptrdiff_t>(rows));
    }
    file.erase(file.begin(), file.begin() + file_header);
    p.resources().add(Resource{ResourceId::number(rt::bitmap), h.name, h.language, std::move(file), h.where});
}

} // namespace rc
