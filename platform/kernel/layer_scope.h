// Marks code that runs inside the layer, where TerminateThread must not freeze the thread (it
// may hold a lock of the layer). A thread terminated inside a scope freezes as soon as it
// leaves its outermost scope, or at once if it is waiting or sleeping in the layer.
//
// Other layers wrap code that holds their own locks in a LayerScope (it costs a thread-local
// increment), so that a terminated thread can never freeze while holding one.
#pragma once

namespace platform::kernel {

class LayerScope {
public:
    LayerScope();
    ~LayerScope();
    LayerScope(const LayerScope&) = delete;
    LayerScope& operator=(const LayerScope&) = delete;
};

// True while the calling thread is inside at least one LayerScope.
bool inside_layer();

} // namespace platform::kernel
