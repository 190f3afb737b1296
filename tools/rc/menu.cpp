// MENU: the platform's menu template, a header and then the items, each popup followed by its
// own items and the last item of every level marked with MF_END.
#include "byte_writer.h"
#include "statements.h"

#include <algorithm>

namespace rc {
namespace {

constexpr std::uint16_t mf_popup = 0x10, mf_end = 0x80;

struct Option {
    std::string_view keyword;
    std::uint16_t flag;
};
constexpr Option options[] = {{"GRAYED", 0x1},       {"INACTIVE", 0x2},  {"CHECKED", 0x8},
                              {"MENUBARBREAK", 0x20}, {"MENUBREAK", 0x40}, {"HELP", 0x4000}};

// A node of the menu tree. The mf_popup bit in flags, not the presence of children, decides how
// write_items lays the item out; id is written only for plain items.
struct Item {
    std::uint16_t flags = 0;
    std::uint16_t id = 0;
    std::u16string text;
    std::vector<Item> children;  // a popup's items
};

// Reads options up to the first token that is not one, with or without commas between them. A
// comma commits to an option after it: ", GRAYED, CHECKED" gives 0x1 | 0x8 = 0x9, while a trailing
// comma is an error.
std::uint16_t read_options(Parser& p) {
    std::uint16_t flags = 0;
    for (;;) {
        const bool comma = p.accept_punct(",");
        auto option = std::find_if(std::begin(options), std::end(options),
                                   [&](const Option& o) { return p.at_keyword(o.keyword); });
        if (option == std::end(options)) {
            if (comma) p.error("expected a menu item option (GRAYED, CHECKED, ...)");
            return flags;
        }
        p.next();
        flags |= option->flag;
    }
}

// Bounds the recursion of read_items, and with it that of write_items. The top level is depth 0,
// so 32 popups may nest and the 33rd fails.
constexpr int max_nesting = 32;

std::vector<Item> read_items(Parser& p, int depth = 0) {
    std::vector<Item> items;
    const Location where = p.here();
    if (depth > max_nesting) fail(where, "popups nested too deeply");
    p.expect_begin();
    // A script that ends inside a menu matches none of the branches and reaches p.error, which
    // throws, so the loop cannot spin at the end of the tokens.
    while (!p.accept_end()) {
        Item item;
        if (p.accept_keyword("MENUITEM")) {
            // A separator takes no further tokens and keeps the defaults of Item.
            if (!p.accept_keyword("SEPARATOR")) {
                item.text = p.string("the item text");
                p.expect_comma();
                item.id = p.word("a command id");
                item.flags = read_options(p);
            }
        } else if (p.accept_keyword("POPUP")) {
            item.text = p.string("the popup text");
            item.flags = static_cast<std::uint16_t>(read_options(p) | mf_popup);
            item.children = read_items(p, depth + 1);
        } else {
            p.error("expected MENUITEM, POPUP or END");
        }
        items.push_back(std::move(item));
    }
    // The end of a level is marked on its last item, so a level without items could not be
    // written.
    if (items.empty()) fail(where, "a menu must have items");
    return items;
}

// A separator is an item with no flags, id 0 and empty text, as the platform writes it.
void write_items(ByteWriter& out, const std::vector<Item>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // The end mark is worked out here rather than stored, since only the position in the list
        // decides it. A popup that comes last gets 0x10 | 0x80 = 0x90, and its children, which
        // follow at once, end with a mark of their own.
        const std::uint16_t flags = static_cast<std::uint16_t>(item.flags | (i + 1 == items.size() ? mf_end : 0));
        out.u16(flags);
        if (!(item.flags & mf_popup)) out.u16(item.id);
        out.text(item.text);
        if (item.flags & mf_popup) write_items(out, item.children);
    }
}

} // namespace

void compile_menu(Parser& p, const Header& h) {
    std::uint16_t language = h.language;
    // Options before BEGIN are used up one at a time. LANGUAGE changes this local copy, so it
    // holds for this menu and not for later statements.
    while (p.common_option(language)) {
    }
    const std::vector<Item> items = read_items(p);
    ByteWriter out;
    out.u16(0);  // version
    out.u16(0);  // header size
    write_items(out, items);
    p.resources().add(Resource{ResourceId::number(rt::menu), h.name, language, out.take(), h.where});
}

} // namespace rc
