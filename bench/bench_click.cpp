// Latency from a click injected into the X server (XTest) to the BN_CLICKED handler of a push
// button on the desktop backend (goal: under 5 ms). Needs a display: run under Xvfb, e.g.
// `xvfb-run -a build/bench/bench_click`. Each iteration times one click, press to handler, on
// the thread that owns the window and waits for it as a program's message loop does.
#include <chrono>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <platform/win32.h>
#include <platform/win32/button.h>

#ifdef TANDRO_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include "pump.h"
#endif

namespace {

using clock_type = std::chrono::steady_clock;

constexpr int left_id = 1, right_id = 2;

clock_type::time_point clicked_at;
int clicks = 0;

LRESULT CALLBACK parent_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
        clicked_at = clock_type::now();
        ++clicks;
        return 0;
    }
    return ::DefWindowProcA(window, message, wparam, lparam);
}

using bench::pump;

// A window with two push buttons far apart: clicks alternate between them, so no two make a
// double click.
struct ClickWindow {
    HWND window = nullptr;
    POINT centre[2]{};

    ClickWindow() {
        WNDCLASSA cls{};
        cls.lpfnWndProc = &parent_procedure;
        cls.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        cls.lpszClassName = "BenchClick";
        ::RegisterClassA(&cls);
        window = ::CreateWindowExA(0, "BenchClick", "bench_click", WS_POPUP | WS_VISIBLE, 100, 100, 400, 120,
                                   nullptr, nullptr, nullptr, nullptr);
        const int ids[2] = {left_id, right_id};
        for (int i = 0; i < 2; ++i) {
            const HWND button = ::CreateWindowExA(0, "BUTTON", "Click", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                                  20 + i * 260, 40, 100, 40, window,
                                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids[i])),
                                                  nullptr, nullptr);
            RECT r;
            ::GetWindowRect(button, &r);
            centre[i] = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
        ::UpdateWindow(window);
    }
    ~ClickWindow() {
        ::DestroyWindow(window);
        ::UnregisterClassA("BenchClick", nullptr);
    }

    // Pumps until the click count moves past `before` or five seconds pass.
    bool wait_for_click(int before) {
        const DWORD start = ::GetTickCount();
        while (clicks == before) {
            if (::GetTickCount() - start > 5000) return false;
            if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0)
                pump();
        }
        return true;
    }
};

void Click_x11(benchmark::State& state) {
#ifndef TANDRO_HAVE_XTEST
    state.SkipWithError("built without XTest (libxtst-dev)");
#else
    Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    if (!display) {
        state.SkipWithError("no display: run under Xvfb (xvfb-run -a bench/bench_click)");
        return;
    }
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display);
        state.SkipWithError("the X server has no XTEST extension");
        return;
    }
    ::setenv("TANDRO_BACKEND", "sdl", 1);
    ::setenv("TANDRO_SCALE", "1", 1);
    ClickWindow target;
    // The window reaches the X server from the event thread; let it map and settle.
    for (int i = 0; i < 50; ++i) {
        pump();
        ::Sleep(10);
    }
    int side = 0;
    for (auto _ : state) {
        side ^= 1;
        XTestFakeMotionEvent(display, DefaultScreen(display), target.centre[side].x, target.centre[side].y, 0);
        XSync(display, False);
        POINT at{};
        for (int i = 0; i < 500 && (::GetCursorPos(&at), at.x != target.centre[side].x); ++i) ::Sleep(1);
        pump();

        const int before = clicks;
        const auto start = clock_type::now();
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
        if (!target.wait_for_click(before)) {
            state.SkipWithError("the click never reached the button (is the window on this display?)");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(clicked_at - start).count());
    }
    XCloseDisplay(display);
#endif
}

BENCHMARK(Click_x11)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
