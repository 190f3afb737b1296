// Frames a 640 x 480 window can put on the screen when it repaints fully every frame: on the
// headless screen, and on the desktop through SDL when there is a display (run under Xvfb).
// The reference is what any frame costs at least: painting it and one copy of its pixels.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "backend/headless/headless_screen.h"
#include "backend/image.h"
#include "backend/sdl/sdl_backend.h"

namespace {

using namespace platform::backend;

constexpr int width = 640, height = 480;
const auto window_id = reinterpret_cast<WindowId>(0x640);

WindowDescription frame_window() {
    WindowDescription description;
    description.id = window_id;
    description.frame = RECT{100, 100, 100 + width, 100 + height};
    description.title = "bench_backend";
    return description;
}

// A full repaint: every pixel written, a different picture each frame.
void repaint(Image& frame, std::uint32_t n) {
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = frame.row(y);
        for (int x = 0; x < width; ++x)
            row[x] = (n * 0x010203u + static_cast<std::uint32_t>(x ^ y)) & 0xFFFFFFu;
    }
}

void Frame_headless(benchmark::State& state) {
    HeadlessScreen screen(SIZE{1024, 768});
    screen.create_window(frame_window());
    screen.show_window(window_id, true, true);
    Image frame(width, height);
    std::uint32_t n = 0;
    for (auto _ : state) {
        repaint(frame, ++n);
        screen.present(window_id, frame.view(), RECT{0, 0, width, height});
    }
    state.SetItemsProcessed(state.iterations());
}

void Frame_memcpy(benchmark::State& state) {
    Image frame(width, height), screen(1024, 768);
    std::uint32_t n = 0;
    for (auto _ : state) {
        repaint(frame, ++n);
        for (int y = 0; y < height; ++y)
            std::memcpy(screen.row(100 + y) + 100, frame.row(y), width * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// Each frame is presented, then waited for until the event thread has put it on the X
// server, so frames are not merged and each one is counted.
void Desktop_sdl(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under Xvfb (xvfb-run -a bench/bench_backend)");
        return;
    }
    std::string why;
    auto desktop = SdlBackend::start(false, 1, why);
    if (!desktop) {
        state.SkipWithError(why.c_str());
        return;
    }
    desktop->create_window(frame_window());
    desktop->show_window(window_id, true, true);
    Image frame(width, height);
    repaint(frame, 0);
    desktop->present(window_id, frame.view(), RECT{0, 0, width, height});
    desktop->wait_for_frames(1, std::chrono::seconds(5));
    std::uint32_t n = 0;
    for (auto _ : state) {
        repaint(frame, ++n);
        const std::uint64_t target = desktop->frames_presented() + 1;
        desktop->present(window_id, frame.view(), RECT{0, 0, width, height});
        if (!desktop->wait_for_frames(target, std::chrono::seconds(5))) {
            state.SkipWithError("a frame never reached the X server");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void Desktop_memcpy(benchmark::State& state) { Frame_memcpy(state); }

BENCHMARK(Frame_headless)->UseRealTime();
BENCHMARK(Frame_memcpy)->UseRealTime();
BENCHMARK(Desktop_sdl)->UseRealTime();
BENCHMARK(Desktop_memcpy)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
