// Mnemonics: the letter after a lone '&' in a control's text.
#pragma once

#include <string_view>

namespace platform::user::dialog {

// The lower-cased ASCII character after the first '&' that is not part of "&&"; 0 for none.
char mnemonic_of(std::string_view text);

// Whether a typed character selects that mnemonic (ASCII letters ignore case).
bool mnemonic_matches(char mnemonic, unsigned typed);

} // namespace platform::user::dialog
