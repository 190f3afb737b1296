// RCDATA and types of the program's own (e.g. WAVE): a file's bytes as they are, or a block
// of numbers and strings.
#include "statements.h"
#include "byte_writer.h"
#include "text.h"

namespace rc {
namespace {

// Numbers are 16-bit unless written with L; narrow strings keep their code page bytes and
// wide ones are UTF-16; nothing is terminated unless the script says "\0".
std::vector<std::uint8_t> read_block(Parser& p) {
    ByteWriter out;
    p.expect_begin();
    bool first = true;
    while (!p.accept_end()) {
        if (!first) p.expect_comma();
        first = false;
        if (p.at_string()) {
            const Token& t = p.string_token("a string");
            if (t.wide) {
                for (char16_t c : decode_string(t)) out.u16(c);
            } else {
                out.bytes(decode_bytes(t));
            }
            continue;
        }
        const Location where = p.here();
        const Value v = p.expression();
        if (v.cleared) fail(where, "NOT is only allowed in a style");
        if (v.is_long) out.u32(static_cast<std::uint32_t>(v.number));
        else out.u16(static_cast<std::uint32_t>(v.number) & 0xFFFF);
    }
    return out.take();
}

} // namespace

void compile_user_data(Parser& p, const Header& h, const ResourceId& type) {
    std::uint16_t language = h.language;
    while (p.common_option(language)) {
    }
    Location where;
    std::vector<std::uint8_t> data;
    if (p.at_string()) {
        data = p.file("a file name", where);
    } else if (p.at_keyword("BEGIN") || p.at_punct("{")) {
        data = read_block(p);
    } else {
        p.error("expected a file name in quotes or BEGIN");
    }
    p.resources().add(Resource{type, h.name, language, std::move(data), h.where});
}

} // namespace rc
