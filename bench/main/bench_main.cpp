#include <benchmark/benchmark.h>

#include "engine/platform/heap_pages.h"

// The benchmarks run on the heap the game runs on.
int main(int argc, char** argv) {
    engine::UseLargeHeapPages(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
