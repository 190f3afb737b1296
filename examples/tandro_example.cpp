// A tour of the library on the console: each worker says what it did and on which thread.
#include <cstdio>
#include <stdexcept>

#include <boost/bind/bind.hpp>
#include <tandro/tandro.hpp>

namespace {

// Prints the id of the thread that calls it, which is how the output shows where each piece of
// work ran.
void say(const char* what) { std::printf("[thread %x] %s\n", ::GetCurrentThreadId(), what); }

class Calculator {
public:
    int multiply(int a, int b) {
        say("multiplying on the worker");
        return a * b;
    }
    int fail() { throw std::runtime_error("no result"); }
    // Counts steps of 100 ms, not seconds. An abort is noticed only between sleeps: asked for
    // after about 250 ms, it ends the loop after the third sleep, with result 3.
    int count_until_aborted() {
        int seconds = 0;
        for (; seconds < 10 && !tandro::abort_requested(); ++seconds) ::Sleep(100);
        return seconds;
    }
    // The unsigned error code is printed with %d, so 0xFFFFFFFF shows as -1.
    void completed(int result, unsigned int error_code, unsigned long key) {
        std::printf("[thread %x] completion: result %d, error code %d, key %lu\n",
                    ::GetCurrentThreadId(), result, error_code, key);
    }
};

void greet() { say("hello from a worker"); }

} // namespace

int main() {
    using boost::placeholders::_1;
    // The returned lock is a temporary, released at the end of this statement, so registering
    // below is not held up.
    tandro::lock_registry();
    say("launching from the main thread");

    // Workers are bound to its address, so it must outlive them; that is one reason to wait after
    // each launch.
    Calculator calc;
    tandro::worker_entry plain = tandro::launch(&greet);
    tandro::register_worker(plain);
    tandro::wait_with_message_loop(plain.thread.get(), 5000);

    tandro::worker_entry product = tandro::launch(
        boost::bind(&Calculator::multiply, &calc, 6, 7),
        tandro::on_completion(&Calculator::completed, &calc, 777));
    tandro::register_worker(product);
    tandro::wait_with_message_loop(product.thread.get(), 5000);

    // The exception leaves fail on the worker; the completion, with key 888, reports the outcome.
    tandro::worker_entry failing = tandro::launch(
        boost::bind(&Calculator::fail, &calc), tandro::on_completion(&Calculator::completed, &calc, 888));
    tandro::register_worker(failing);
    tandro::wait_with_message_loop(failing.thread.get(), 5000);

    tandro::worker_entry counter = tandro::launch(
        boost::bind(&Calculator::count_until_aborted, &calc),
        tandro::on_completion(&Calculator::completed, &calc, 999));
    tandro::register_worker(counter);
    ::Sleep(250);
    say("asking the counting worker to stop");
    tandro::request_abort(counter);
    const DWORD r = tandro::wait_with_message_loop(counter.thread.get(), 5000);
    std::printf("[thread %x] wait ended with %s\n", ::GetCurrentThreadId(),
                r == WAIT_OBJECT_0 ? "WAIT_OBJECT_0" : "WAIT_TIMEOUT");

    // The handle in counter stays valid after the thread ends, so its exit code can still be read.
    // A thread still running would give STILL_ACTIVE, 0x103.
    DWORD code = 0;
    ::GetExitCodeThread(counter.thread.get(), &code);
    std::printf("[thread %x] the counting worker exited with 0x%08X\n", ::GetCurrentThreadId(), code);

    // The same completion routine, handed back to this thread: it runs from the wait's message
    // loop, here, where it may touch this thread's windows.
    tandro::worker_entry handed_back = tandro::launch(
        boost::bind(&Calculator::multiply, &calc, 8, 9),
        tandro::in_caller_thread(tandro::on_completion(&Calculator::completed, &calc, 555)));
    tandro::register_worker(handed_back);
    say("waiting; the completion of key 555 runs on this thread");
    // This wait must dispatch messages, or the completion with result 72 could not run here.
    tandro::wait_with_message_loop(handed_back.thread.get(), 5000);
    return 0;
}
