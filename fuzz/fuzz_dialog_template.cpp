// Dialog templates in either layout, read within their exact size: the reader must refuse
// what runs past the end and never touch a byte beyond it. What it accepts is written back in
// the layout it came in and read again, which must give the same dialog.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "byte_writer.h"
#include "user/dialog/dialog_template.h"

namespace {

using platform::user::dialog::DialogTemplate;
using platform::user::dialog::ItemTemplate;
using platform::user::dialog::TemplateField;

class Writer : public ByteWriter {
public:
    void coordinate(short v) { word(static_cast<std::uint16_t>(v)); }
    // UTF-8 as the reader made it (well formed, U+FFFD for what was not) back to UTF-16.
    void text(const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t code = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
            for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            if (code >= 0x10000) {
                word(static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
                word(static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
            } else {
                word(static_cast<std::uint16_t>(code));
            }
            i += n;
        }
        word(0);
    }
    void field(const TemplateField& f) {
        if (f.ordinal) {
            word(0xFFFF);
            word(*f.ordinal);
        } else {
            text(f.text);
        }
    }
};

std::vector<std::uint8_t> written(const DialogTemplate& d) {
    Writer w;
    if (d.extended) {
        w.word(1);
        w.word(0xFFFF);
        w.dword(d.help_id);
        w.dword(d.ex_style);
        w.dword(d.style);
    } else {
        w.dword(d.style);
        w.dword(d.ex_style);
    }
    w.word(static_cast<std::uint16_t>(d.items.size()));
    w.coordinate(d.x);
    w.coordinate(d.y);
    w.coordinate(d.cx);
    w.coordinate(d.cy);
    w.field(d.menu);
    w.field(d.window_class);
    w.text(d.caption);
    if (d.font) {
        w.word(d.font->point_size);
        if (d.extended) {
            w.word(d.font->weight);
            w.byte(d.font->italic ? 1 : 0);
            w.byte(d.font->charset);
        }
        w.text(d.font->face);
    }
    for (const ItemTemplate& item : d.items) {
        w.align();
        if (d.extended) {
            w.dword(item.help_id);
            w.dword(item.ex_style);
            w.dword(item.style);
        } else {
            w.dword(item.style);
            w.dword(item.ex_style);
        }
        w.coordinate(item.x);
        w.coordinate(item.y);
        w.coordinate(item.cx);
        w.coordinate(item.cy);
        if (d.extended) {
            w.dword(item.id);
        } else {
            w.word(static_cast<std::uint16_t>(item.id));
        }
        w.field(item.window_class);
        w.field(item.text);
        // Kept with its size word, which the writer copies as it is.
        if (item.creation_data.empty()) {
            w.word(0);
        } else {
            w.bytes.insert(w.bytes.end(), item.creation_data.begin(), item.creation_data.end());
        }
    }
    return w.bytes;
}

bool same_field(const TemplateField& a, const TemplateField& b) { return a.ordinal == b.ordinal && a.text == b.text; }

bool same(const DialogTemplate& a, const DialogTemplate& b) {
    if (a.extended != b.extended || a.help_id != b.help_id || a.ex_style != b.ex_style || a.style != b.style ||
        a.x != b.x || a.y != b.y || a.cx != b.cx || a.cy != b.cy || !same_field(a.menu, b.menu) ||
        !same_field(a.window_class, b.window_class) || a.caption != b.caption ||
        a.font.has_value() != b.font.has_value() || a.items.size() != b.items.size())
        return false;
    if (a.font && (a.font->point_size != b.font->point_size || a.font->weight != b.font->weight ||
                   a.font->italic != b.font->italic || a.font->charset != b.font->charset ||
                   a.font->face != b.font->face))
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const ItemTemplate& x = a.items[i];
        const ItemTemplate& y = b.items[i];
        if (x.help_id != y.help_id || x.ex_style != y.ex_style || x.style != y.style || x.x != y.x || x.y != y.y ||
            x.cx != y.cx || x.cy != y.cy || x.id != y.id || !same_field(x.window_class, y.window_class) ||
            !same_field(x.text, y.text) || x.creation_data != y.creation_data)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = platform::user::dialog::parse_template(std::span(data, size));
    if (!parsed.dialog) {
        if (parsed.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // A caption or face with a lone surrogate reads as U+FFFD, which then writes back as
    // itself: the second reading must equal the first.
    const auto again = platform::user::dialog::parse_template(written(*parsed.dialog));
    if (!again.dialog || !same(*parsed.dialog, *again.dialog)) std::abort();
    return 0;
}
