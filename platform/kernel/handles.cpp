/*
 * Gives the process one kernel table, tag 1, never destroyed.
 */
#include "kernel/handles.h"

namespace platform::kernel {

HandleTable& handles() {
    static HandleTable* table = new HandleTable(1);
    return *table;
}

} // namespace platform::kernel
