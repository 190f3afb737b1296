#include "output.h"

#include "byte_writer.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

namespace rc {
namespace {

std::string c_string(const std::u16string& text) {
    std::string out = "\"";
    for (unsigned char c : to_utf8(text)) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
    }
    return out + "\"";
}

// A type or name as the two fields of the table entry: a string, or null and the ordinal.
std::string id_fields(const ResourceId& id) {
    return id.is_name() ? c_string(id.name) + ", 0" : "nullptr, " + std::to_string(id.ordinal);
}

// "0," to "255,", so the bytes of a resource, which may be megabytes, are written by table.
struct Spelling {
    char text[4];
    std::uint8_t size;
};
constexpr std::array<Spelling, 256> spellings = [] {
    std::array<Spelling, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        Spelling& s = table[i];
        if (i >= 100) s.text[s.size++] = static_cast<char>('0' + i / 100);
        if (i >= 10) s.text[s.size++] = static_cast<char>('0' + i / 10 % 10);
        s.text[s.size++] = static_cast<char>('0' + i % 10);
        s.text[s.size++] = ',';
    }
    return table;
}();

// The bytes as decimal literals, 16 to a line, written straight into place.
std::string byte_list(const std::vector<std::uint8_t>& data) {
    constexpr std::string_view line_start = "\n    ";
    // At most " 255," per byte, and a line start in place of the blank every 16 bytes.
    std::string out(data.size() * 5 + (data.size() / 16 + 1) * (line_start.size() - 1), '\0');
    char* at = out.data();
    for (std::size_t b = 0; b < data.size(); ++b) {
        if (b % 16 == 0) at = std::copy(line_start.begin(), line_start.end(), at);
        else *at++ = ' ';
        const Spelling& spelling = spellings[data[b]];
        at = std::copy(spelling.text, spelling.text + spelling.size, at);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

} // namespace

std::string cpp_source(const std::vector<Resource>& resources, const std::string& script_name) {
    std::ostringstream out;
    out << "// Compiled by tandro_rc from " << script_name << "; edit the script, not this file.\n"
        << "#include <platform/win32/resource.h>\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const auto& data = resources[i].data;
        out << "alignas(8) const unsigned char data" << i << "[" << (data.empty() ? 1 : data.size()) << "] = {";
        out << byte_list(data) << (data.empty() ? "0" : "") << "\n};\n";
    }
    out << "\nconst platform::resources::LinkedResource entries[] = {\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        out << "    {" << id_fields(r.type) << ", " << id_fields(r.name) << ", 0x" << std::hex << r.language
            << std::dec << ", data" << i << ", " << r.data.size() << "},\n";
    }
    if (resources.empty()) out << "    {nullptr, 0, nullptr, 0, 0, nullptr, 0},\n";
    out << "};\n\n} // namespace\n\n"
        << "// The one table of the program, found by the loader under this name.\n"
        << "extern \"C\" const platform::resources::LinkedTable tandro_linked_resources = {entries, "
        << resources.size() << "};\n";
    return out.str();
}

// Each entry: data size, header size, type, name, DWORD alignment, data version, memory
// flags, language, version, characteristics, then the data, DWORD aligned. The file starts
// with an empty entry that marks it as a 32-bit resource file.
std::string res_file(const std::vector<Resource>& resources) {
    constexpr std::uint16_t moveable_pure_discardable = 0x1030;
    ByteWriter out;
    auto entry = [&](const ResourceId& type, const ResourceId& name, std::uint16_t language,
                     const std::vector<std::uint8_t>& data) {
        ByteWriter header;
        header.id(type);
        header.id(name);
        header.align(4);
        header.u32(0);
        header.u16(type.ordinal == 0 && !type.is_name() ? 0 : moveable_pure_discardable);
        header.u16(language);
        header.u32(0);
        header.u32(0);
        out.u32(static_cast<std::uint32_t>(data.size()));
        out.u32(static_cast<std::uint32_t>(header.size() + 8));
        out.bytes(header.take());
        out.bytes(data);
        out.align(4);
    };
    entry(ResourceId::number(0), ResourceId::number(0), 0, {});
    for (const Resource& r : resources) entry(r.type, r.name, r.language, r.data);
    const std::vector<std::uint8_t> bytes = out.take();
    return std::string(bytes.begin(), bytes.end());
}

std::string depfile(const std::string& output, const std::vector<std::filesystem::path>& inputs) {
    auto escaped = [](const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == ' ' || c == '#' || c == '\\') out += '\\';
            if (c == '$') out += '$';
            out += c;
        }
        return out;
    };
    std::string text = escaped(output) + ":";
    for (const auto& input : inputs) text += " \\\n  " + escaped(std::filesystem::absolute(input).lexically_normal().string());
    return text + "\n";
}

} // namespace rc
