// tandro_demo's start-up on the desktop (run under Xvfb: xvfb-run -a build/bench/bench_demo),
// against a bare SDL2 program that opens one window of the main dialog's size with the same
// hints as our backend and presents one frame; and the memory 100 running workers add.
//
// Each start-up is a process of its own: this program, started again with --child=demo or
// --child=sdl, which writes its resident memory to the pipe it is given once its first frame
// is on the X server, and is then killed.
//   Startup_*: spawn to first presented frame (real time).
//   Memory_*:  resident memory once the frame shows. The manual "time" of an iteration is that
//              memory in megabytes, read as seconds, so bench/ratios.py prints the memory ratio.
//   Workers_tandro: resident memory added by 100 registered workers of tandro::launch sleeping
//              in a wait (counter added_MB), beside Workers_pthread, the same with bare threads.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <tandro/tandro.hpp>

#include "backend/backend.h"
#include "backend/sdl/sdl_backend.h"
#include "backend/sdl/sdl_hints.h"
#include "tandro_demo.h"

extern char** environ;

namespace {

constexpr int dialog_width = 456, dialog_height = 472;  // the main dialog's frame at scale 1
constexpr int worker_count = 100;

long resident_kb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void report_resident(int fd) {
    const std::string line = std::to_string(resident_kb()) + "\n";
    (void)!::write(fd, line.data(), line.size());
}

// ---- the children ------------------------------------------------------------------------

[[noreturn]] void child_demo(int fd) {
    std::thread([fd] {
        auto* desktop = dynamic_cast<platform::backend::SdlBackend*>(&platform::backend::backend());
        if (!desktop || !desktop->wait_for_frames(1, std::chrono::seconds(20))) ::_exit(3);
        report_resident(fd);
    }).detach();
    CDemoApp app;
    app.InitInstance();
    ::_exit(0);
}

// The hints our backend sets, then one window, one frame.
[[noreturn]] void child_sdl(int fd) {
    platform::backend::set_sdl_hints();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) ::_exit(3);
    SDL_Window* window = SDL_CreateWindow("bare", 100, 100, dialog_width, dialog_height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) ::_exit(4);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
    SDL_UpdateWindowSurface(window);
    SDL_ShowWindow(window);
    report_resident(fd);
    for (;;) ::pause();
}

// ---- the parent ----------------------------------------------------------------------------

const char* self_path = nullptr;

// Spawns this program as `kind`, waits for its report, kills it. The resident memory in kB, or
// -1 (with the reason in `why`).
long start_child(const char* kind, std::string& why) {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        why = "no pipe";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 3);
    const std::string mode = std::string("--child=") + kind;
    char* argv[] = {const_cast<char*>(self_path), const_cast<char*>(mode.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self_path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    long kb = -1;
    if (spawned == 0) {
        char line[32] = {};
        const ssize_t n = ::read(pipe_fds[0], line, sizeof line - 1);
        if (n > 0) kb = std::atol(line);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ::close(pipe_fds[0]);
    if (kb < 0) why = std::string("the ") + kind + " child reported nothing";
    return kb;
}

bool have_display(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run under Xvfb (xvfb-run -a build/bench/bench_demo)");
    return false;
}

void startup(benchmark::State& state, const char* kind) {
    if (!have_display(state)) return;
    std::string why;
    for (auto _ : state)
        if (start_child(kind, why) < 0) {
            state.SkipWithError(why.c_str());
            break;
        }
}

void memory(benchmark::State& state, const char* kind) {
    if (!have_display(state)) return;
    std::string why;
    long kb = 0;
    for (auto _ : state) {
        kb = start_child(kind, why);
        if (kb < 0) {
            state.SkipWithError(why.c_str());
            break;
        }
        state.SetIterationTime(static_cast<double>(kb) / 1024);
    }
    state.counters["resident_MB"] = static_cast<double>(kb) / 1024;
}

void Startup_demo(benchmark::State& state) { startup(state, "demo"); }
void Startup_sdl(benchmark::State& state) { startup(state, "sdl"); }
void Memory_demo(benchmark::State& state) { memory(state, "demo"); }
void Memory_sdl(benchmark::State& state) { memory(state, "sdl"); }

// Resident memory before and while `count` threads made by `start` wait for `release`.
template <class Start, class Join>
void added_by_threads(benchmark::State& state, Start start, Join join) {
    const HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    double added_mb = 0;
    for (auto _ : state) {
        ::ResetEvent(release);
        const long before = resident_kb();
        auto threads = start(release);
        added_mb = static_cast<double>(resident_kb() - before) / 1024;
        state.SetIterationTime(added_mb);
        ::SetEvent(release);
        join(threads);
    }
    state.counters["added_MB"] = added_mb;
    ::CloseHandle(release);
}

void Workers_tandro(benchmark::State& state) {
    added_by_threads(
        state,
        [](HANDLE release) {
            std::vector<tandro::worker_entry> workers;
            for (int i = 0; i < worker_count; ++i) {
                workers.push_back(tandro::launch([release] { ::WaitForSingleObject(release, INFINITE); }));
                tandro::register_worker(workers.back());
            }
            return workers;
        },
        [](const std::vector<tandro::worker_entry>& workers) {
            for (const auto& worker : workers) ::WaitForSingleObject(worker.thread.get(), INFINITE);
        });
}

void Workers_pthread(benchmark::State& state) {
    added_by_threads(
        state,
        [](HANDLE release) {
            std::vector<std::thread> threads;
            for (int i = 0; i < worker_count; ++i)
                threads.emplace_back([release] { ::WaitForSingleObject(release, INFINITE); });
            return threads;
        },
        [](std::vector<std::thread>& threads) {
            for (auto& thread : threads) thread.join();
        });
}

} // namespace

BENCHMARK(Startup_demo)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Startup_sdl)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Memory_demo)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(Memory_sdl)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(Workers_tandro)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(Workers_pthread)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    for (const char* kind : {"demo", "sdl"})
        if (argc > 1 && std::string(argv[1]) == std::string("--child=") + kind) {
            ::setenv("TANDRO_BACKEND", "sdl", 1);
            ::setenv("TANDRO_SCALE", "1", 1);
            if (std::strcmp(kind, "demo") == 0) child_demo(3);
            child_sdl(3);
        }
    self_path = argv[0];
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
