// Records what a completion routine received, and on which thread.
#pragma once

#include <atomic>

#include <tandro/tandro.hpp>

struct WorkerProbe {
    std::atomic<int> calls{0};
    DWORD thread = 0;
    int result = -12345;
    unsigned int error_code = 12345;
    unsigned long key = 0;

    void complete(int r, unsigned int code, unsigned long k) {
        thread = ::GetCurrentThreadId();
        result = r;
        error_code = code;
        key = k;
        ++calls;
    }

    // The worker's end orders its writes before this thread's reads.
    bool wait(const tandro::worker_entry& entry) const {
        return entry.thread && ::WaitForSingleObject(entry.thread.get(), 10000) == WAIT_OBJECT_0;
    }
};
