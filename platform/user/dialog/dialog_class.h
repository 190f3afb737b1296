// The dialog window class, registered on first use.
#pragma once

namespace platform::user::dialog {

inline constexpr char dialog_class_name[] = "#32770";

void register_dialog_class();

} // namespace platform::user::dialog
