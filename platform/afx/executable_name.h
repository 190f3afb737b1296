// The running program's name, as the class library derives its default names from it.
#pragma once

#include <string>

namespace platform::afx {

// The executable's file name without directory or extension ("tandro_demo").
std::string executable_name();

} // namespace platform::afx
