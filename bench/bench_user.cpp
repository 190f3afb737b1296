// The user layer's message paths against the bare mechanisms they compete with.
#include <deque>
#include <mutex>

#include <benchmark/benchmark.h>
#include <platform/win32/kernel.h>
#include <platform/win32/messages.h>

namespace {

// One message through the calling thread's own queue: posted, then retrieved.
void RoundTrip_queue(benchmark::State& state) {
    const DWORD self = ::GetCurrentThreadId();
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    WPARAM i = 0;
    for (auto _ : state) {
        ::PostThreadMessageA(self, WM_APP, ++i, 0);
        ::GetMessageA(&msg, nullptr, 0, 0);
        benchmark::DoNotOptimize(msg.wParam);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same message pushed to and popped from a mutex-guarded deque.
void RoundTrip_mutex_deque(benchmark::State& state) {
    std::mutex mutex;
    std::deque<MSG> queue;
    MSG msg{};
    WPARAM i = 0;
    for (auto _ : state) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(MSG{nullptr, WM_APP, ++i, 0, 0, {0, 0}});
        }
        {
            std::lock_guard lock(mutex);
            msg = queue.front();
            queue.pop_front();
        }
        benchmark::DoNotOptimize(msg.wParam);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(RoundTrip_queue);
BENCHMARK(RoundTrip_mutex_deque);

BENCHMARK_MAIN();
