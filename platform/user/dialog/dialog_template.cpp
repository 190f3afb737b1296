/*
 * Turns the bytes of a dialog template into a DialogTemplate, or into an error text.
 * parse_template runs a Reader through the header and then the items, strictly in byte order,
 * since each field's place depends on the length of those before it. Both the plain and the
 * extended layout are read; the header decides which, and read_item is told. Bad input throws
 * Malformed at any depth, and parse_template turns it into the returned error.
 */
#include "user/dialog/dialog_template.h"

#include <algorithm>
#include <array>
#include <utility>

#include "user/resource/utf16.h"

namespace platform::user::dialog {

namespace {

constexpr DWORD ds_setfont = 0x40;
// Beyond this many characters a field is garbage, not a template.
constexpr std::size_t max_text_units = 0x8000;
// No item takes fewer bytes (plain layout, empty fields): the count cannot make the reader
// reserve more items than the bytes could hold.
constexpr std::size_t smallest_item = 24;

// Stays inside this file: parse_template catches it and hands out only the text.
struct Malformed {
    std::string what;
};

// Reads little-endian fields in order; running past the end throws Malformed.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t byte(const char* what) {
        need(1, what);
        return bytes_[at_++];
    }
    WORD word(const char* what) {
        need(2, what);
        const WORD value = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return value;
    }
    DWORD dword(const char* what) {
        // The low half is read in its own statement because the operands of | have no fixed order.
        // The bytes 40 00 C8 80 give 0x80C80040.
        const DWORD low = word(what);
        return low | (static_cast<DWORD>(word(what)) << 16);
    }
    // Sixteen bits with a sign: 0xFFFF is -1.
    short coordinate(const char* what) { return static_cast<short>(word(what)); }

    // Counts UTF-16 units up to the zero unit, then converts them to UTF-8. The bytes 4F 00 4B 00
    // 00 00 are two units, "OK", and move the position by six. The longest text accepted has
    // 0x7FFF units.
    std::string text(const char* what) {
        std::size_t units = 0;
        for (;; ++units) {
            if (units >= max_text_units) throw Malformed{std::string(what) + " is not terminated"};
            need(2 * units + 2, what);
            if (bytes_[at_ + 2 * units] == 0 && bytes_[at_ + 2 * units + 1] == 0) break;
        }
        std::string out = resources::utf8_of(resources::utf16_at(bytes_.subspan(at_), units));
        at_ += 2 * units + 2;
        return out;
    }

    // A field is empty, an ordinal or a text, told apart by its first word. The bytes FF FF 80 00
    // give the ordinal 0x80.
    TemplateField field(const char* what) {
        need(2, what);
        const WORD first = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        if (first == 0x0000) {
            at_ += 2;
            return {};
        }
        if (first == 0xFFFF) {
            at_ += 2;
            return TemplateField{word(what), {}};
        }
        // The first word is not consumed, because it is already the first character that text
        // reads.
        return TemplateField{std::nullopt, text(what)};
    }

    // Copies the bytes, so the item does not depend on the caller's buffer.
    std::vector<std::uint8_t> take(std::size_t n, const char* what) {
        need(n, what);
        std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return out;
    }

    // Rounds the position up to a multiple of four: 18 becomes 20 and 20 stays. It counts from the
    // start of the span, which must therefore be the start of the template.
    void align_to_dword(const char* what) {
        const std::size_t aligned = (at_ + 3) & ~std::size_t{3};
        // The padding of the last item may be missing from a resource cut to its data.
        if (aligned > bytes_.size()) throw Malformed{std::string(what) + " is missing"};
        at_ = aligned;
    }

    std::size_t remaining() const { return bytes_.size() - at_; }

private:
    void need(std::size_t n, const char* what) const {
        // The position never passes the end, so the subtraction cannot wrap; adding n to the
        // position instead could overflow.
        if (bytes_.size() - at_ < n) throw Malformed{std::string("the template ends inside ") + what};
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

ItemTemplate read_item(Reader& in, bool extended) {
    ItemTemplate item;
    if (extended) {
        item.help_id = in.dword("an item's help id");
        item.ex_style = in.dword("an item's extended style");
        item.style = in.dword("an item's style");
    } else {
        item.style = in.dword("an item's style");
        item.ex_style = in.dword("an item's extended style");
    }
    item.x = in.coordinate("an item's position");
    item.y = in.coordinate("an item's position");
    item.cx = in.coordinate("an item's size");
    item.cy = in.coordinate("an item's size");
    // A plain id is widened without a sign: 0xFFFF becomes 65535, not -1.
    item.id = extended ? in.dword("an item's id") : in.word("an item's id");
    item.window_class = in.field("an item's class");
    item.text = in.field("an item's text");
    const WORD extra = in.word("an item's creation data");
    if (extra != 0) {
        // The plain layout counts the size word itself; the extended one counts what follows.
        if (extended) {
            item.creation_data = in.take(extra, "an item's creation data");
        } else {
            if (extra < 2) throw Malformed{"an item's creation data has a size below its own"};
            // A plain size of 6 means four bytes follow, and a size of 2 means none. Without the
            // test above, a size of 1 would wrap to a huge length.
            item.creation_data = in.take(extra - 2, "an item's creation data");
        }
        // Kept with its size word in front, as the control's WM_CREATE receives it.
        item.creation_data.insert(item.creation_data.begin(),
                                  {static_cast<std::uint8_t>(extra & 0xFF), static_cast<std::uint8_t>(extra >> 8)});
    }
    return item;
}

DialogTemplate read_dialog(Reader& in) {
    DialogTemplate dialog;
    const WORD first = in.word("the header");
    const WORD second = in.word("the header");
    // The plain layout starts with the style, whose high half stands here; the extended one has a
    // version and then this marker.
    dialog.extended = second == 0xFFFF;
    if (dialog.extended) {
        if (first != 1) throw Malformed{"the extended template has version " + std::to_string(first)};
        dialog.help_id = in.dword("the header");
        dialog.ex_style = in.dword("the header");
        dialog.style = in.dword("the header");
    } else {
        // Widened before the shift, since a WORD would become a signed int and its top bit would
        // land in the sign.
        dialog.style = first | (static_cast<DWORD>(second) << 16);
        dialog.ex_style = in.dword("the header");
    }
    const WORD count = in.word("the header");
    dialog.x = in.coordinate("the header");
    dialog.y = in.coordinate("the header");
    dialog.cx = in.coordinate("the header");
    dialog.cy = in.coordinate("the header");
    dialog.menu = in.field("the menu");
    dialog.window_class = in.field("the class");
    dialog.caption = in.text("the caption");
    // Without this style bit the template holds no font fields and the items follow the caption
    // directly. The plain layout gives only size and face, so weight, slant and charset keep
    // FontSpec's defaults.
    if (dialog.style & ds_setfont) {
        FontSpec font;
        font.point_size = in.word("the font");
        if (dialog.extended) {
            font.weight = in.word("the font");
            font.italic = in.byte("the font") != 0;
            font.charset = in.byte("the font");
        }
        font.face = in.text("the font's name");
        dialog.font = std::move(font);
    }
    // A count of 65535 with 240 bytes left reserves ten items; the loop then fails when the bytes
    // run out.
    dialog.items.reserve(std::min<std::size_t>(count, in.remaining() / smallest_item));
    for (WORD i = 0; i < count; ++i) {
        // Aligned before each item rather than after it, so the last item needs no padding behind
        // it.
        in.align_to_dword("an item");
        dialog.items.push_back(read_item(in, dialog.extended));
    }
    return dialog;
}

} // namespace

// Empty input gives "the template ends inside the header". After a failure nothing of the
// half-read dialog is returned, and bytes behind the last item are ignored.
ParsedTemplate parse_template(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    try {
        return ParsedTemplate{read_dialog(in), {}};
    } catch (const Malformed& e) {
        return ParsedTemplate{std::nullopt, e.what};
    }
}

std::string item_class_name(const TemplateField& field) {
    static constexpr std::array<const char*, 6> predefined{"Button", "Edit", "Static", "ListBox",
                                                           "ScrollBar", "ComboBox"};
    if (!field.ordinal) return field.text;
    const WORD atom = *field.ordinal;
    // The atoms 0x80 to 0x85 index the table, so 0x82 is "Static".
    if (atom >= 0x80 && atom < 0x80 + predefined.size()) return predefined[atom - 0x80];
    // Any other atom is written in the "#number" form that window calls accept as a class name:
    // 0x100 becomes "#256".
    return "#" + std::to_string(atom);
}

} // namespace platform::user::dialog
