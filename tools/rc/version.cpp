// VERSIONINFO: the platform's VS_VERSIONINFO tree. Every node is a length, a value length, a
// type (1 text, 0 binary), a UTF-16 key and a DWORD-aligned value, then its children, each
// DWORD-aligned.
#include "byte_writer.h"
#include "statements.h"
#include "text.h"

#include <array>

namespace rc {
namespace {

// Builds a version resource as a tree of nodes in memory, then writes the tree out depth first.
// compile_version reads the options, the fixed statements and the blocks in that order, and hangs
// the blocks under a root node whose value is the fixed information. Lengths of values are set
// while parsing, but a node's total length is known only after its children are written, so write
// fills it in last.
struct Node {
    std::u16string key;
    std::uint16_t type = 1;
    std::uint16_t value_length = 0;  // text: in characters with the terminator; binary: bytes
    std::vector<std::uint8_t> value;
    std::vector<Node> children;
};

struct FixedStatement {
    std::string_view keyword;
    std::size_t field;  // index of the DWORD in VS_FIXEDFILEINFO
    bool version;       // four 16-bit parts in two DWORDs
};
constexpr FixedStatement fixed_statements[] = {
    {"FILEVERSION", 2, true},   {"PRODUCTVERSION", 4, true}, {"FILEFLAGSMASK", 6, false},
    {"FILEFLAGS", 7, false},    {"FILEOS", 8, false},        {"FILETYPE", 9, false},
    {"FILESUBTYPE", 10, false},
};

// Takes the fixed statements in any order until the next token is none of them. A field not
// mentioned stays 0, and a repeated statement replaces the earlier value.
std::array<std::uint32_t, 13> read_fixed(Parser& p) {
    std::array<std::uint32_t, 13> info{};
    info[0] = 0xFEEF04BD;  // signature
    info[1] = 0x00010000;  // structure version 1.0
    for (;;) {
        const FixedStatement* statement = nullptr;
        for (const FixedStatement& s : fixed_statements) {
            if (p.accept_keyword(s.keyword)) {
                statement = &s;
                break;
            }
        }
        if (!statement) return info;
        if (!statement->version) {
            info[statement->field] = static_cast<std::uint32_t>(p.number("a number"));
            continue;
        }
        // Missing parts stay 0. FILEVERSION 1,2,3,4 is stored as 0x00010002 and 0x00030004;
        // FILEVERSION 1,2 leaves the second DWORD 0.
        std::array<std::uint32_t, 4> parts{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (i > 0 && !p.accept_punct(",")) break;
            parts[i] = p.word("a version number");
        }
        info[statement->field] = parts[0] << 16 | parts[1];
        info[statement->field + 1] = parts[2] << 16 | parts[3];
    }
}

// Strings are joined with nothing between them, and numbers are packed one after another. A VALUE
// with only a name becomes an empty text holding just its terminator.
Node read_value(Parser& p) {
    Node node;
    node.key = p.string("the value's name");
    ByteWriter value;
    std::u16string text;
    bool has_text = false, has_numbers = false;
    while (p.accept_punct(",")) {
        const Location where = p.here();
        if (p.at_string()) {
            text += p.string("a string");
            has_text = true;
        } else {
            const Value v = p.expression();
            if (v.cleared) fail(where, "NOT is only allowed in a style");
            if (v.is_long) value.u32(static_cast<std::uint32_t>(v.number));
            else value.u16(static_cast<std::uint32_t>(v.number) & 0xFFFF);
            has_numbers = true;
        }
        // A node has one type for its whole value, so the two kinds cannot be mixed.
        if (has_text && has_numbers) fail(where, "a VALUE holds either strings or numbers");
    }
    if (has_numbers) {
        node.type = 0;
        // Binary values count bytes: two plain numbers such as 0x409, 1200 give 4.
        node.value_length = static_cast<std::uint16_t>(value.size());
        node.value = value.take();
        return node;
    }
    // A script often ends the text with "\0" itself; the terminator is written once.
    if (text.empty() || text.back() != u'\0') text += u'\0';
    // Text counts UTF-16 units, not bytes: "1.0" with its terminator gives 4, though it fills 8
    // bytes.
    node.value_length = static_cast<std::uint16_t>(text.size());
    for (char16_t c : text) value.u16(c);
    node.value = value.take();
    return node;
}

constexpr int max_nesting = 32;

// Reads one BEGIN to END list and calls itself for each BLOCK, keeping the script's order.
std::vector<Node> read_children(Parser& p, int depth = 0) {
    std::vector<Node> children;
    // Bounds the recursion here and, since write follows the same tree, there as well. The
    // outermost list is depth 0, so 32 nested BLOCKs are accepted.
    if (depth > max_nesting) p.error("blocks nested too deeply");
    p.expect_begin();
    while (!p.accept_end()) {
        if (p.accept_keyword("BLOCK")) {
            Node block;
            block.key = p.string("the block's name");
            block.children = read_children(p, depth + 1);
            children.push_back(std::move(block));
        } else if (p.accept_keyword("VALUE")) {
            children.push_back(read_value(p));
        } else {
            p.error("expected BLOCK, VALUE or END");
        }
    }
    return children;
}

void write(ByteWriter& out, const Node& node) {
    const std::size_t start = out.size();
    // Holds the place of the node's length until the children are written.
    out.u16(0);
    out.u16(node.value_length);
    out.u16(node.type);
    out.text(node.key);
    out.align(4);
    out.bytes(node.value);
    for (const Node& child : node.children) {
        // Padding goes before each child, so a parent's length includes the gaps between its
        // children but no padding after the last.
        out.align(4);
        write(out, child);
    }
    out.patch_u16(start, static_cast<std::uint32_t>(out.size() - start));
}

} // namespace

void compile_version(Parser& p, const Header& h) {
    std::uint16_t language = h.language;
    while (p.common_option(language)) {
    }
    const std::array<std::uint32_t, 13> fixed = read_fixed(p);
    Node root;
    root.key = u"VS_VERSION_INFO";
    root.type = 0;
    ByteWriter info;
    for (std::uint32_t v : fixed) info.u32(v);
    // Thirteen DWORDs, so 52 bytes.
    root.value_length = static_cast<std::uint16_t>(info.size());
    root.value = info.take();
    root.children = read_children(p);
    ByteWriter out;
    write(out, root);
    // The root encloses every other node, so this one check covers all the 16-bit lengths in the
    // tree.
    if (out.size() > 0xFFFF) fail(h.where, "version information is too large");
    p.resources().add(Resource{ResourceId::number(rt::version), h.name, language, out.take(), h.where});
}

} // namespace rc
