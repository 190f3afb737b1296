/*
 * Launches a worker with a callback for its result, registers it, then waits on its thread in a
 * message loop.
 */
#include <cstdio>

#include <tandro/tandro.hpp>

namespace {
int answer() { return 42; }
void report(int result, unsigned int) { std::printf("worker returned %d\n", result); }
} // namespace

int main() {
    tandro::worker_entry entry = tandro::launch(&answer, &report);
    tandro::register_worker(entry);
    tandro::wait_with_message_loop(entry.thread.get(), 5000);
    return 0;
}
