/*
 * Finds the character that a lone '&' marks in a text and compares typed characters with it;
 * mnemonic_matches lower-cases only the typed side, because mnemonic_of has already lower-cased
 * its result.
 */
#include "user/dialog/mnemonic.h"

namespace platform::user::dialog {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

char mnemonic_of(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            // Steps over both characters of the pair, so "&&&x" still gives 'x'.
            ++i;
            continue;
        }
        const char c = text[i + 1];
        return static_cast<unsigned char>(c) < 0x80 ? lower(c) : 0;
    }
    return 0;
}

bool mnemonic_matches(char mnemonic, unsigned typed) {
    return mnemonic != 0 && typed < 0x80 && lower(static_cast<char>(typed)) == mnemonic;
}

} // namespace platform::user::dialog
