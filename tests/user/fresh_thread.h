// Runs a test body on a new thread, so that it starts with no message queue and no windows
// and leaves nothing behind for the next test.
#pragma once

#include <thread>
#include <utility>

template <class Body>
void on_fresh_thread(Body&& body) {
    std::thread thread(std::forward<Body>(body));
    thread.join();
}
