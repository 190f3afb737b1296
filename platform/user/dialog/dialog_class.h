// The dialog window class, one of the system classes the window layer registers before the
// program names a class.
#pragma once

namespace platform::user::dialog {

inline constexpr char dialog_class_name[] = "#32770";

void register_dialog_class();

} // namespace platform::user::dialog
