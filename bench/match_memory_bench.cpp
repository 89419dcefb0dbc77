// Memory over a long match: the resident set after an hour of game time with 50 microbes
// swimming, biting and showing damage numbers, against the set once the match has settled.
#include <benchmark/benchmark.h>

#include "bench/match/match_run.h"
#include "bench/match/match_scene.h"

namespace {

constexpr float kFrame = 1.0f / 45.0f;  // a headless frame of the executable
constexpr float kSettleSeconds = 60.0f;
constexpr float kMatchSeconds = 3600.0f;

void MatchMemory(benchmark::State& state) {
    bench::MatchRun run;
    bench::MatchScene match({.microbes = static_cast<int>(state.range(0))});
    run.runtime().RunFor(kSettleSeconds, kFrame);
    const long settled = bench::ResidentKilobytes();
    for (auto _ : state) run.runtime().RunFor(kMatchSeconds, kFrame);
    const long after = bench::ResidentKilobytes();
    state.counters["settled_kB"] = static_cast<double>(settled);
    state.counters["after_kB"] = static_cast<double>(after);
    state.counters["growth_pct"] =
        settled > 0 ? 100.0 * static_cast<double>(after - settled) / static_cast<double>(settled) : 0.0;
    state.counters["objects"] = static_cast<double>(run.runtime().objectCount());
}
BENCHMARK(MatchMemory)->ArgName("microbes")->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
