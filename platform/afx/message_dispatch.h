// Finding the entry of a message map chain that handles a message.
#pragma once

#include <platform/afx/MessageMap.h>

namespace platform::afx {

// The first matching entry of the map or of its bases, in declaration order, or null.
const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// The same for a window message (code and id 0). Answers are remembered per thread, so a
// message that arrives again costs one probe whatever the depth of the chain.
const AFX_MSGMAP_ENTRY* find_window_entry(const AFX_MSGMAP* map, UINT message);

} // namespace platform::afx
