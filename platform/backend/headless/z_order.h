// The stacking order of top-level windows: topmost windows above the others, owned windows
// above their owners, and a raised window on top of its band together with the windows it
// owns.
#pragma once

#include <vector>

#include "backend/backend.h"

namespace platform::backend {

class ZOrder {
public:
    // A new window goes on top of its band. An owner that is not in the order counts as none.
    void insert(WindowId id, WindowId owner, bool topmost);
    void remove(WindowId id);
    void raise(WindowId id);

    // Top first.
    std::vector<WindowId> top_to_bottom() const;

private:
    struct Entry {
        WindowId id;
        WindowId owner;
        bool topmost;
    };

    bool in_top_band(const Entry& entry) const;
    const Entry* find(WindowId id) const;
    void put_on_top_of_band(bool top_band, const std::vector<Entry>& group);

    std::vector<Entry> entries_;  // top first
};

} // namespace platform::backend
