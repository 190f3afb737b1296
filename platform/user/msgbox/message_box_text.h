// The text Ctrl+C puts on the clipboard for a message box.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "user/msgbox/message_box_layout.h"

namespace platform::user::msgbox {

// Dash lines around the caption, the text and the button captions (each followed by three
// spaces, mnemonic marks removed), with CR LF line ends throughout.
std::string clipboard_text(std::string_view caption, std::string_view text, std::span<const ButtonSpec> buttons);

} // namespace platform::user::msgbox
