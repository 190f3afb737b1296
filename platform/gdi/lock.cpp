/*
 * Allocates the mutex on first use and never deletes it, so static destructors can still lock it.
 */
#include "gdi/lock.h"

namespace platform::gdi {

std::recursive_mutex& drawing_mutex() {
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

} // namespace platform::gdi
