// DIALOG and DIALOGEX: the platform's in-memory templates DLGTEMPLATE and DLGTEMPLATEEX, so a
// template loaded by id reads exactly like one built in memory for the Indirect calls.
#include "byte_writer.h"
#include "statements.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace rc {
namespace {

// Scripts get the same numbers by name from the table in builtins.cpp, so the two must agree.
// ws_caption contains ws_border: 0x00C00000 includes 0x00800000.
constexpr std::uint32_t ws_popup = 0x80000000, ws_child = 0x40000000, ws_visible = 0x10000000,
                        ws_caption = 0x00C00000, ws_border = 0x00800000, ws_sysmenu = 0x00080000,
                        ws_group = 0x00020000, ws_tabstop = 0x00010000, ds_setfont = 0x40;

// The predefined control classes are written as atoms.
constexpr std::uint16_t button = 0x80, edit = 0x81, static_ = 0x82, listbox = 0x83, scrollbar = 0x84,
                        combobox = 0x85;

struct ClassAtom {
    std::string_view name;
    std::uint16_t atom;
};
constexpr ClassAtom class_atoms[] = {{"BUTTON", button},       {"EDIT", edit},
                                     {"STATIC", static_},      {"LISTBOX", listbox},
                                     {"SCROLLBAR", scrollbar}, {"COMBOBOX", combobox}};

// Tells control() whether something comes before the id and whether the size may be left out,
// which only the image form allows.
enum class Form {
    text,     // KIND "text", id, x, y, cx, cy [, style [, exstyle [, help]]]
    no_text,  // KIND id, x, y, cx, cy [, style [, exstyle [, help]]]
    image,    // KIND image, id, x, y [, cx, cy [, style [, exstyle [, help]]]]
};

struct ControlKind {
    std::string_view keyword;
    std::uint16_t atom;
    std::uint32_t style;  // added to WS_CHILD | WS_VISIBLE
    Form form;
};

// The styles each statement gives by default, as the platform's compiler writes them.
constexpr ControlKind control_kinds[] = {
    {"LTEXT", static_, 0x0 | ws_group, Form::text},
    {"CTEXT", static_, 0x1 | ws_group, Form::text},
    {"RTEXT", static_, 0x2 | ws_group, Form::text},
    {"PUSHBUTTON", button, 0x0 | ws_tabstop, Form::text},
    {"DEFPUSHBUTTON", button, 0x1 | ws_tabstop, Form::text},
    {"PUSHBOX", button, 0xA | ws_tabstop, Form::text},
    {"CHECKBOX", button, 0x2 | ws_tabstop, Form::text},
    {"AUTOCHECKBOX", button, 0x3 | ws_tabstop, Form::text},
    {"STATE3", button, 0x5 | ws_tabstop, Form::text},
    {"AUTO3STATE", button, 0x6 | ws_tabstop, Form::text},
    {"RADIOBUTTON", button, 0x4, Form::text},
    {"AUTORADIOBUTTON", button, 0x9, Form::text},
    {"GROUPBOX", button, 0x7, Form::text},
    {"EDITTEXT", edit, 0x0 | ws_border | ws_tabstop, Form::no_text},
    {"LISTBOX", listbox, 0x1 | ws_border, Form::no_text},
    {"COMBOBOX", combobox, 0x1 | ws_tabstop, Form::no_text},
    {"SCROLLBAR", scrollbar, 0x0, Form::no_text},
    {"ICON", static_, 0x3, Form::image},
};

// Compares without regard to ASCII case. The length test must come first, since std::equal reads
// as many characters from b as a has.
bool same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

struct Control {
    std::uint32_t style = 0, exstyle = 0, help_id = 0, id = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    ResourceId window_class;
    std::optional<ResourceId> text;
};

// The weight, italic and charset fields are read and written only for the extended form. A charset
// left out stays 1, which is DEFAULT_CHARSET.
struct Font {
    std::uint16_t size = 0, weight = 0;
    std::uint8_t italic = 0, charset = 1;
    std::u16string face;
};

// The style given here holds only for a script without a STYLE statement, which replaces it whole.
// The help id reaches the output only in the extended form.
struct Dialog {
    bool extended = false;
    std::uint32_t style = ws_popup | ws_border | ws_sysmenu, exstyle = 0, help_id = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::optional<ResourceId> menu, window_class;
    std::u16string caption;
    std::optional<Font> font;
    std::vector<Control> controls;
};

// Turns an empty string into no value, so that it is written as a single zero word.
std::optional<ResourceId> text_of(std::u16string s) {
    if (s.empty()) return std::nullopt;
    return ResourceId{0, std::move(s)};
}

void write_optional_id(ByteWriter& out, const std::optional<ResourceId>& id) {
    if (id) out.id(*id);
    else out.u16(0);
}

// Parses one dialog from the statement's coordinates through END, filling d_ as it goes. read()
// moves d_ out at the end, so a reader serves for one dialog only.
class DialogReader {
public:
    DialogReader(Parser& p, bool extended) : p_(p) { d_.extended = extended; }

    Dialog read(std::uint16_t& language) {
        pair(d_.x, d_.y);
        p_.expect_comma();
        pair(d_.cx, d_.cy);
        if (p_.accept_punct(",")) {
            // The plain template has no field for a help id, so it is refused here and not dropped
            // silently.
            if (!d_.extended) p_.error("a help id needs DIALOGEX");
            d_.help_id = static_cast<std::uint32_t>(p_.number("a help id"));
        }
        options(language);
        p_.expect_begin();
        while (!p_.accept_end()) d_.controls.push_back(control());
        // The template stores the item count in 16 bits, so a larger number would wrap and
        // disagree with the controls that follow it.
        if (d_.controls.size() > 0xFFFF) p_.error("too many controls");
        return std::move(d_);
    }

private:
    // The number is checked at its full width before it is narrowed: 40000 is refused, where a
    // bare cast would give -25536. The location is taken first so that the error points at the
    // number itself.
    std::int16_t coordinate() {
        const Location where = p_.here();
        const std::int64_t n = p_.number("a coordinate");
        if (n < -32768 || n > 32767) fail(where, "coordinate " + std::to_string(n) + " does not fit in 16 bits");
        return static_cast<std::int16_t>(n);
    }

    // "x, y" or "cx, cy".
    void pair(std::int16_t& first, std::int16_t& second) {
        first = coordinate();
        p_.expect_comma();
        second = coordinate();
    }

    // Takes the statements before BEGIN in any order, and a repeated one overwrites the earlier
    // value. The language is changed through the reference by the options all resources share. The
    // first token that is no option ends the loop and is left for expect_begin().
    void options(std::uint16_t& language) {
        for (;;) {
            if (p_.accept_keyword("STYLE")) {
                d_.style = p_.style(0);
            } else if (p_.accept_keyword("EXSTYLE")) {
                d_.exstyle = p_.style(0);
            } else if (p_.accept_keyword("CAPTION")) {
                d_.caption = p_.string("the caption");
            } else if (p_.accept_keyword("MENU")) {
                d_.menu = p_.id("a menu name");
            } else if (p_.accept_keyword("CLASS")) {
                d_.window_class = p_.id("a class name", false);
            } else if (p_.accept_keyword("FONT")) {
                d_.font = font();
            } else if (!p_.common_option(language)) {
                break;
            }
        }
        // The compiler derives these bits from the statements, whatever STYLE says.
        if (!d_.caption.empty()) d_.style |= ws_caption;
        if (d_.font) d_.style |= ds_setfont;
        // This waits until the loop is done because STYLE and FONT may come in either order.
        // write() dereferences the font whenever the bit is set, so a style with the bit but no
        // font must not get through.
        if ((d_.style & ds_setfont) && !d_.font) p_.error("DS_SETFONT needs a FONT statement");
    }

    // The extra fields depend on their position: a charset can be given only after a weight and an
    // italic value. For a plain DIALOG, reading stops after the typeface.
    Font font() {
        Font f;
        f.size = p_.word("a point size");
        p_.expect_comma();
        f.face = p_.string("the typeface");
        if (!d_.extended) return f;
        if (p_.accept_punct(",")) {
            f.weight = p_.word("a weight");
            if (p_.accept_punct(",")) {
                f.italic = static_cast<std::uint8_t>(p_.number("italic (0 or 1)") != 0);
                if (p_.accept_punct(",")) f.charset = static_cast<std::uint8_t>(p_.number("a character set"));
            }
        }
        return f;
    }

    // Looks at the keyword without consuming it, so that an error is reported at that word. The
    // table then supplies the class, the default style and the form. DEFPUSHBUTTON, for example,
    // starts from 0x40000000 | 0x10000000 | 0x00010000 | 0x1 = 0x50010001.
    Control control() {
        const Token* t = p_.peek();
        if (!t || t->kind != TokenKind::identifier) p_.error("expected a control statement or END");
        if (same_word(t->text, "CONTROL")) {
            p_.next();
            return generic_control();
        }
        auto kind = std::find_if(std::begin(control_kinds), std::end(control_kinds),
                                 [&](const ControlKind& k) { return same_word(k.keyword, t->text); });
        if (kind == std::end(control_kinds)) p_.error("unknown control statement '" + t->text + "'");
        p_.next();

        Control c;
        c.window_class = ResourceId::number(kind->atom);
        if (kind->form != Form::no_text) {
            c.text = kind->form == Form::image ? std::optional<ResourceId>(p_.id("an icon name"))
                                               : text_of(p_.string("the control text"));
            p_.expect_comma();
        }
        c.id = control_id();
        p_.expect_comma();
        pair(c.x, c.y);
        const std::uint32_t defaults = ws_child | ws_visible | kind->style;
        c.style = defaults;
        // An image control may end after its position; its size then stays 0 by 0 and its style
        // keeps the defaults. For the other forms the size is required.
        if (kind->form == Form::image && !p_.accept_punct(",")) return c;
        if (kind->form != Form::image) p_.expect_comma();
        pair(c.cx, c.cy);
        if (p_.accept_punct(",")) c.style = p_.style(defaults);
        trailing_options(c);
        return c;
    }

    // CONTROL names its class itself and puts the style before the box, unlike the keyword
    // statements, where the style follows the size. Text that is not a string is read as an id, so
    // a number can name a resource.
    Control generic_control() {
        Control c;
        if (p_.at_string()) c.text = text_of(p_.string("the control text"));
        else c.text = p_.id("the control text");
        p_.expect_comma();
        c.id = control_id();
        p_.expect_comma();
        c.window_class = window_class();
        p_.expect_comma();
        c.style = p_.style(ws_child | ws_visible);
        p_.expect_comma();
        pair(c.x, c.y);
        p_.expect_comma();
        pair(c.cx, c.cy);
        trailing_options(c);
        return c;
    }

    void trailing_options(Control& c) {
        if (!p_.accept_punct(",")) return;
        c.exstyle = p_.style(0);
        if (!p_.accept_punct(",")) return;
        if (!d_.extended) p_.error("a help id needs DIALOGEX");
        c.help_id = static_cast<std::uint32_t>(p_.number("a help id"));
    }

    // Plain templates store 16 bits, and the accepted range covers both signed and unsigned
    // spellings: -1 and 65535 both end up as 0xFFFF. The extended form keeps 32 bits, so there -1
    // is written as 0xFFFFFFFF.
    std::uint32_t control_id() {
        const Location where = p_.here();
        const std::int64_t id = p_.number("a control id");
        if (!d_.extended && (id < -32768 || id > 0xFFFF)) fail(where, "control id " + std::to_string(id) + " does not fit in 16 bits");
        return static_cast<std::uint32_t>(id);
    }

    // A predefined class given by name becomes its atom, so "button" and "BUTTON" both give 0x80.
    // The narrowed copy serves only for the comparison; another name is returned in its original
    // UTF-16 text.
    ResourceId window_class() {
        ResourceId id = p_.id("a window class", false);
        if (!id.is_name()) return id;
        std::string ascii(id.name.begin(), id.name.end());
        for (const ClassAtom& a : class_atoms) {
            if (same_word(a.name, ascii)) return ResourceId::number(a.atom);
        }
        return id;
    }

    Parser& p_;
    Dialog d_;
};

// The extended layouts put the help id first and the styles the other way round. Only the
// dialog's own header has an item count, between the styles and the box.
void write_styles_and_box(ByteWriter& out, bool extended, std::uint32_t help_id, std::uint32_t exstyle,
                          std::uint32_t style, std::initializer_list<std::int16_t> box,
                          std::optional<std::size_t> item_count) {
    if (extended) {
        out.u32(help_id);
        out.u32(exstyle);
        out.u32(style);
    } else {
        out.u32(style);
        out.u32(exstyle);
    }
    if (item_count) out.u16(static_cast<std::uint32_t>(*item_count));
    for (std::int16_t v : box) out.u16(static_cast<std::uint16_t>(v));
}

// Lays the fields out strictly in the order a reader of the template walks them, since the
// variable-length ones carry no offsets. An absent menu, class or text still takes one zero word.
std::vector<std::uint8_t> write(const Dialog& d) {
    ByteWriter out;
    if (d.extended) {
        // The version 1 and the signature 0xFFFF mark the extended layout; a plain template starts
        // directly with its style.
        out.u16(1);
        out.u16(0xFFFF);
    }
    write_styles_and_box(out, d.extended, d.help_id, d.exstyle, d.style, {d.x, d.y, d.cx, d.cy}, d.controls.size());
    write_optional_id(out, d.menu);
    write_optional_id(out, d.window_class);
    out.text(d.caption);
    if (d.style & ds_setfont) {
        out.u16(d.font->size);
        if (d.extended) {
            out.u16(d.font->weight);
            out.u8(d.font->italic);
            out.u8(d.font->charset);
        }
        out.text(d.font->face);
    }
    for (const Control& c : d.controls) {
        // Each control starts on a 4-byte boundary counted from the template's start. With no
        // menu, class or font and the caption "A", the header takes 18 + 2 + 2 + 4 = 26 bytes, so
        // two zeros are added. Nothing is padded after the last control.
        out.align(4);
        write_styles_and_box(out, d.extended, c.help_id, c.exstyle, c.style, {c.x, c.y, c.cx, c.cy}, std::nullopt);
        if (d.extended) out.u32(c.id);
        else out.u16(c.id & 0xFFFF);
        out.id(c.window_class);
        write_optional_id(out, c.text);
        out.u16(0);  // no creation data
    }
    return out.take();
}

} // namespace

// The language starts as the header's and may be replaced while the dialog is read, so the
// resource is built only after read() returns.
void compile_dialog(Parser& p, const Header& h, bool extended) {
    std::uint16_t language = h.language;
    const Dialog d = DialogReader(p, extended).read(language);
    p.resources().add(Resource{ResourceId::number(rt::dialog), h.name, language, write(d), h.where});
}

} // namespace rc
