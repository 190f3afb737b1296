// The entry of the benchmarks that draw: they run on the headless screen unless the caller
// chose a backend, so no desktop window opens and the figures do not depend on a display.
#pragma once

#include <cstdlib>

#include <benchmark/benchmark.h>

#define TANDRO_HEADLESS_BENCHMARK_MAIN()                                  \
    int main(int argc, char** argv) {                                     \
        setenv("TANDRO_BACKEND", "headless", 0);                          \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        return 0;                                                         \
    }
