// The user layer's message paths and painting against the bare mechanisms they compete with.
// Pairs (bench/ratios.py): RoundTrip_queue / RoundTrip_mutex_deque (goal: within 5x, and at
// least 10 million messages a second); Send_same_thread / Send_virtual_call (within 10x);
// SendAcross_threads / SendAcross_eventfd (within 1.5x); Repaint_window (under 1 ms) beside
// Repaint_fill_area, a memset of the same pixels.
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <platform/win32.h>
#include <platform/win32/button.h>

#include "references.h"
#include "pump.h"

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

LRESULT CALLBACK answer_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_USER) return static_cast<LRESULT>(wparam + 1);
    return ::DefWindowProcA(window, message, wparam, lparam);
}

const char* answering_class() {
    static const char* name = [] {
        WNDCLASSA cls{};
        cls.lpfnWndProc = &answer_procedure;
        cls.lpszClassName = "BenchAnswer";
        ::RegisterClassA(&cls);
        return "BenchAnswer";
    }();
    return name;
}

void Send_same_thread(benchmark::State& state) {
    const HWND window = ::CreateWindowExA(0, answering_class(), "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                          nullptr, nullptr, nullptr);
    WPARAM i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(::SendMessageA(window, WM_USER, ++i, 0));
    ::DestroyWindow(window);
}

struct Handler {
    virtual ~Handler() = default;
    virtual LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) = 0;
};

// Not inlined, as a window procedure is not: the reference is a real call through the vtable.
struct Answering final : Handler {
    [[gnu::noinline]] LRESULT handle(UINT message, WPARAM wparam, LPARAM) override {
        return message == WM_USER ? static_cast<LRESULT>(wparam + 1) : 0;
    }
};

void Send_virtual_call(benchmark::State& state) {
    Answering answering;
    Handler* handler = &answering;
    benchmark::DoNotOptimize(handler);
    WPARAM i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(handler->handle(WM_USER, ++i, 0));
}

// The receiving thread owns the window and pumps; each send is one wake-up each way.
void SendAcross_threads(benchmark::State& state) {
    HWND window = nullptr;
    DWORD receiver_id = 0;
    HANDLE ready = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread receiver([&] {
        window = ::CreateWindowExA(0, answering_class(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
        receiver_id = ::GetCurrentThreadId();
        ::SetEvent(ready);
        MSG msg;
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
        ::DestroyWindow(window);
    });
    ::WaitForSingleObject(ready, INFINITE);
    WPARAM i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(::SendMessageA(window, WM_USER, ++i, 0));
    ::PostThreadMessageA(receiver_id, WM_QUIT, 0, 0);
    receiver.join();
    ::CloseHandle(ready);
}

void SendAcross_eventfd(benchmark::State& state) { bench::eventfd_ping_pong(state, true); }

constexpr int window_width = 400;
constexpr int window_height = 300;

using bench::pump;

// A captioned window with ten push buttons and a line of text, painted whole: frame, erase,
// each button, the text.
void Repaint_window(benchmark::State& state) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m != WM_PAINT) return ::DefWindowProcA(w, m, wp, lp);
        PAINTSTRUCT ps;
        const HDC dc = ::BeginPaint(w, &ps);
        RECT line{10, 250, 390, 270};
        ::DrawTextA(dc, "Ten buttons and a line of text, painted again", -1, &line, DT_LEFT | DT_SINGLELINE);
        ::EndPaint(w, &ps);
        return 0;
    };
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    cls.lpszClassName = "BenchRepaint";
    ::RegisterClassA(&cls);
    const HWND top = ::CreateWindowExA(WS_EX_DLGMODALFRAME, "BenchRepaint", "Repaint", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                       50, 50, window_width, window_height, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 10; ++i)
        ::CreateWindowExA(0, "Button", "Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10 + (i % 5) * 76,
                          20 + (i / 5) * 40, 70, 30, top, reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                          nullptr, nullptr);
    pump();
    for (auto _ : state) {
        ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        pump();
    }
    ::DestroyWindow(top);
    ::UnregisterClassA("BenchRepaint", nullptr);
}

void Repaint_fill_area(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(window_width) * window_height);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), ++colour);
        benchmark::DoNotOptimize(pixels.data());
    }
}

} // namespace

BENCHMARK(RoundTrip_queue);
BENCHMARK(RoundTrip_mutex_deque);
BENCHMARK(Send_same_thread);
BENCHMARK(Send_virtual_call);
BENCHMARK(SendAcross_threads)->UseRealTime();
BENCHMARK(SendAcross_eventfd)->UseRealTime();
BENCHMARK(Repaint_window)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint_fill_area)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
