// ICON and CURSOR: an .ico or .cur file becomes one RT_ICON or RT_CURSOR resource per image
// plus a group directory that names them, as the platform stores them.
#include "byte_writer.h"
#include "statements.h"

namespace rc {
namespace {

std::uint32_t read_u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t read_u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return read_u16(b, at) | (read_u16(b, at + 2) << 16);
}

struct Image {
    std::uint8_t width, height, colours;
    std::uint16_t planes, bit_count;  // for a cursor file: the hot spot
    std::vector<std::uint8_t> bytes;
};

// The directory's planes and bit count are often 0; the image's own header knows them.
void complete_from_header(Image& image) {
    const auto& b = image.bytes;
    const bool png = b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
    if (png) {
        if (image.planes == 0) image.planes = 1;
        if (image.bit_count == 0) image.bit_count = 32;
    } else if (b.size() >= 16 && read_u32(b, 0) >= 40) {
        if (image.planes == 0) image.planes = static_cast<std::uint16_t>(read_u16(b, 12));
        if (image.bit_count == 0) image.bit_count = static_cast<std::uint16_t>(read_u16(b, 14));
    }
}

std::vector<Image> read_directory(const std::vector<std::uint8_t>& file, std::uint16_t kind, const Location& where) {
    const char* what = kind == 1 ? "an icon (.ico)" : "a cursor (.cur)";
    auto bad = [&](const std::string& why) { fail(where, std::string("not ") + what + " file: " + why); };
    if (file.size() < 6) bad("too short");
    if (read_u16(file, 0) != 0 || read_u16(file, 2) != kind) bad("wrong header");
    const std::uint32_t count = read_u16(file, 4);
    if (count == 0) bad("no images");
    if (6 + 16u * count > file.size()) bad("directory runs past the end");
    std::vector<Image> images;
    // Each image is copied out; entries that share bytes could ask for the file's size over
    // and over, and the images of a real file never do.
    std::size_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16u * i;
        const std::uint32_t size = read_u32(file, e + 8), offset = read_u32(file, e + 12);
        if (size == 0 || offset > file.size() || size > file.size() - offset) bad("image " + std::to_string(i + 1) + " lies outside the file");
        total += size;
        if (total > file.size()) bad("images overlap");
        Image image{file[e], file[e + 1], file[e + 2], static_cast<std::uint16_t>(read_u16(file, e + 4)),
                    static_cast<std::uint16_t>(read_u16(file, e + 6)),
                    std::vector<std::uint8_t>(file.begin() + offset, file.begin() + offset + size)};
        images.push_back(std::move(image));
    }
    return images;
}

} // namespace

void compile_icon_group(Parser& p, const Header& h, std::uint16_t image_type) {
    const bool cursor = image_type == rt::cursor;
    Location where;
    const std::vector<std::uint8_t> file = p.file(cursor ? "a cursor file name" : "an icon file name", where);
    std::vector<Image> images = read_directory(file, cursor ? 2 : 1, where);

    ByteWriter group;
    group.u16(0);
    group.u16(cursor ? 2 : 1);
    group.u16(static_cast<std::uint32_t>(images.size()));
    for (Image& image : images) {
        const std::uint16_t id = p.resources().next_image_id(image_type, where);
        ByteWriter data;
        if (cursor) {
            // A cursor image starts with its hot spot; the file kept it in the directory.
            data.u16(image.planes);
            data.u16(image.bit_count);
            image.planes = image.bit_count = 0;
        }
        complete_from_header(image);
        data.bytes(image.bytes);
        if (cursor) {
            group.u16(image.width ? image.width : 256u);
            group.u16(2u * (image.height ? image.height : 256u));  // colour and mask, as in the image
        } else {
            group.u8(image.width);
            group.u8(image.height);
            group.u8(image.colours);
            group.u8(0);
        }
        group.u16(image.planes);
        group.u16(image.bit_count);
        group.u32(static_cast<std::uint32_t>(data.size()));
        group.u16(id);
        p.resources().add(Resource{ResourceId::number(image_type), ResourceId::number(id), h.language, data.take(), h.where});
    }
    p.resources().add(Resource{ResourceId::number(cursor ? rt::group_cursor : rt::group_icon), h.name, h.language,
                               group.take(), h.where});
}

} // namespace rc
