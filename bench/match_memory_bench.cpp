// Memory over a long match: the resident set after an hour of game time with 50 microbes
// swimming, biting and showing damage numbers, against the set once the match has settled;
// then a second hour, against the first. Memory that leaks keeps growing in the second hour.
//
// On large heap pages (what the benchmark programs and the game run on, see heap_pages.h) the
// resident set moves in steps of a whole 2 MiB page, about a tenth of this match's set: the
// first time the heap's highest use reaches into a page not touched yet, the page counts in
// full. Where the heap starts moves from run to run, and with it the hour in which that
// happens, if in either. What the program's allocations hold (in_use) does not depend on the
// pages under them, and GLIBC_TUNABLES=glibc.malloc.hugetlb=0 measures the resident set on
// small pages.
#include <benchmark/benchmark.h>

#include "bench/match/match_run.h"
#include "bench/match/match_scene.h"

namespace {

constexpr float kFrame = 1.0f / 45.0f;  // a headless frame of the executable
constexpr float kSettleSeconds = 60.0f;
constexpr float kHourSeconds = 3600.0f;

struct Reading {
    long resident = 0;
    long inUse = 0;
};

Reading Read() {
    return {bench::ResidentKilobytes(), bench::InUseKilobytes()};
}

double GrowthPercent(long before, long after) {
    return before > 0 ? 100.0 * static_cast<double>(after - before) / static_cast<double>(before) : 0.0;
}

void MatchMemory(benchmark::State& state) {
    bench::MatchRun run;
    bench::MatchScene match({.microbes = static_cast<int>(state.range(0))});
    run.runtime().RunFor(kSettleSeconds, kFrame);
    const Reading settled = Read();
    Reading hour;
    for (auto _ : state) {
        run.runtime().RunFor(kHourSeconds, kFrame);
        hour = Read();
        run.runtime().RunFor(kHourSeconds, kFrame);
    }
    const Reading after = Read();
    state.counters["settled_kB"] = static_cast<double>(settled.resident);
    state.counters["after_kB"] = static_cast<double>(hour.resident);
    state.counters["growth_pct"] = GrowthPercent(settled.resident, hour.resident);
    state.counters["in_use_kB"] = static_cast<double>(settled.inUse);
    state.counters["in_use_growth_pct"] = GrowthPercent(settled.inUse, hour.inUse);
    state.counters["second_hour_pct"] = GrowthPercent(hour.resident, after.resident);
    state.counters["second_hour_in_use_pct"] = GrowthPercent(hour.inUse, after.inUse);
    state.counters["objects"] = static_cast<double>(run.runtime().objectCount());
}
BENCHMARK(MatchMemory)->ArgName("microbes")->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
