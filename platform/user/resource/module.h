// The program's module: the one module there is, under a handle that never changes.
#pragma once

#include <platform/win32/types.h>

namespace platform::user::resources {

HMODULE program_module();

// NULL counts as the program where the platform takes NULL to mean it.
bool is_program(HMODULE module, bool null_is_program);

} // namespace platform::user::resources
