/*
 * Builds the clipboard copy of a message box in one pass over a single string: a dash line, the
 * caption, the text and one row of button captions, with a further dash line after each.
 */
#include "user/msgbox/message_box_text.h"

namespace platform::user::msgbox {

namespace {

constexpr std::string_view dashes = "---------------------------\r\n";

// Line ends become CR LF whatever they were.
void append_lines(std::string& out, std::string_view text) {
    // A CR directly followed by LF counts as one line end, while LF followed by CR counts as two.
    // One more line end is added after the loop, so even an empty text yields a line.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    out += "\r\n";
}

void append_without_marks(std::string& out, std::string_view caption) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the mark and copies what follows it: "&Yes" gives "Yes" and "&&" gives "&". A mark
        // at the very end is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
}

} // namespace

std::string clipboard_text(std::string_view caption, std::string_view text, std::span<const ButtonSpec> buttons) {
    std::string out;
    out += dashes;
    append_lines(out, caption);
    out += dashes;
    append_lines(out, text);
    out += dashes;
    for (const ButtonSpec& button : buttons) {
        append_without_marks(out, button.text);
        out += "   ";
    }
    out += "\r\n";
    out += dashes;
    return out;
}

} // namespace platform::user::msgbox
