/*
 * Allocates the table on first use and never deletes it, so static destructors can still look up
 * handles.
 */
#include "gdi/object.h"

namespace platform::gdi {

kernel::HandleTable& handles() {
    static auto* table = new kernel::HandleTable(2);
    return *table;
}

} // namespace platform::gdi
