// Lock-free reading of shared structures whose entries another thread may retire.
//
// A reader marks a short section with ReadSection; a writer that has unpublished an entry
// calls wait_for_readers() before it destroys or reuses it, so every reader that could still
// see the entry has left. Readers share nothing with each other: each thread counts on a
// stripe of its own (threads beyond the stripe count share them, which costs only speed).
#pragma once

#include "kernel/layer_scope.h"

namespace platform::kernel {

class ReadSection {
public:
    ReadSection();
    ~ReadSection();
    ReadSection(const ReadSection&) = delete;
    ReadSection& operator=(const ReadSection&) = delete;

private:
    // Never frozen inside: a writer may be waiting for the section to end.
    LayerScope scope_;
};

// Returns once every section that began before the call has ended.
void wait_for_readers();

} // namespace platform::kernel
