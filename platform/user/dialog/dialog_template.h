// A dialog template as values: what DLGTEMPLATE and DLGTEMPLATEEX bytes say, with the text
// already in UTF-8. Coordinates stay in dialog units.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <platform/win32/types.h>

namespace platform::user::dialog {

// A menu, class or text field: nothing, an ordinal, or a string.
struct TemplateField {
    std::optional<WORD> ordinal;
    std::string text;

    bool empty() const { return !ordinal && text.empty(); }
};

struct ItemTemplate {
    DWORD help_id = 0;
    DWORD ex_style = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    TemplateField window_class;
    TemplateField text;
    // Handed to the control's WM_CREATE as lpCreateParams, as stored (empty: none).
    std::vector<std::uint8_t> creation_data;
};

struct FontSpec {
    WORD point_size = 8;
    WORD weight = 0;
    bool italic = false;
    BYTE charset = 1;
    std::string face;
};

struct DialogTemplate {
    bool extended = false;
    DWORD help_id = 0;
    DWORD ex_style = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    TemplateField menu;
    TemplateField window_class;
    std::string caption;
    std::optional<FontSpec> font;  // present with DS_SETFONT
    std::vector<ItemTemplate> items;
};

struct ParsedTemplate {
    std::optional<DialogTemplate> dialog;
    std::string error;  // why there is no dialog
};

// Reads either layout from `bytes`; a template that runs past the end, has an unterminated
// string or an unknown version gives an error instead.
ParsedTemplate parse_template(std::span<const std::uint8_t> bytes);

// A template handed over by address alone (the Indirect calls): its size is not known, so
// the parser may read up to this far; valid templates stop well short of it.
inline constexpr std::size_t unbounded_template_size = 1 << 20;

// The registered class an item's class field names: the predefined atoms 0x80..0x85 become
// their class names.
std::string item_class_name(const TemplateField& field);

} // namespace platform::user::dialog
